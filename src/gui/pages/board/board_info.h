// Live facts about the board, as numbers and as texts. They come from the platform's drivers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gui {

enum class DashboardItem : uint32_t {
  ModelAndVersion = 0,
  ProcessorName = 1,
  ProcessorClock = 2,
  BaseClock = 3,
  Ratio = 4,
  CoreVoltage = 5,
  ProcessorTemperature = 6,
  BoardTemperature = 7,
  MemorySummary = 8,
  MemoryClock = 9,
  MemoryVoltage = 10,
  MemorySize = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  Fan1 = 16,
  Fan2 = 17,
  Fan3 = 18,
};

/// Runs once the caches are built, before the pages are.
void InitBoardInfo();

/// A value that calls for a warning starts with a colour escape.
std::optional<std::u16string> GetDashboardItemText(DashboardItem item);

/// Whether the board wants pages to slide in.
bool IsSetupByte452Clear();

}  // namespace gui
