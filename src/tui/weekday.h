#pragma once

#include <cstdint>

namespace tui {

struct Date {
  uint16_t year;
  uint8_t month;  ///< 1 to 12.
  uint8_t day;    ///< 1 to 31.
};

/// 0 for Sunday to 6 for Saturday.
constexpr unsigned ComputeDayOfWeek(Date date) {
  // The year is taken to begin in March, so that the leap day is its last.
  const bool early = date.month <= 2;
  const unsigned month = early ? date.month + 10 : date.month - 2;
  const unsigned year = early ? date.year - 1 : date.year;
  const unsigned century = year / 100;
  const unsigned rest = year % 100;
  return (date.day + (13 * month - 1) / 5 + rest + rest / 4 + century / 4 + 5 * century) % 7;
}

}  // namespace tui
