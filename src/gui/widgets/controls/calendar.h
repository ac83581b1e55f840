#pragma once

#include "uefi/base.h"

namespace gui {

inline constexpr unsigned kMonthsPerYear = 12;

constexpr bool IsLeapYear(unsigned year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

/// `month` counts from 1. A number that is no month has 31 days.
constexpr unsigned DaysInMonth(unsigned year, unsigned month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

constexpr bool IsValidDate(const EFI_TIME& time) {
  return time.Year != 0 && time.Month >= 1 && time.Month <= kMonthsPerYear && time.Day >= 1 &&
         time.Day <= DaysInMonth(time.Year, time.Month);
}

}  // namespace gui
