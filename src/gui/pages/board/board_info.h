// Live facts about the board, as numbers and as texts. They come from the platform's drivers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/hardware_monitor.h"

namespace gui {

/// The numbers of the fans are also their ids in the fan control.
enum class BoardValue : uint32_t {
  ProcessorMhz = 0,
  BaseClockTenths = 1,
  RatioThousandths = 2,
  CoreMillivolts = 3,
  ProcessorCelsius = 4,
  BoardCelsius = 5,
  MemoryMhz = 7,
  MemoryMillivolts = 8,
  MemoryMegabytes = 10,
  Rail12VMillivolts = 11,
  Rail5VMillivolts = 12,
  Rail3V3Millivolts = 13,
  Fan1Rpm = 14,
  Fan2Rpm = 15,
  Fan3Rpm = 16,
  Fan4Rpm = 17,
  Fan5Rpm = 18,
  Fan6Rpm = 19,
};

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
  Blank = 11,
  MemorySize = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  Fan1 = 16,
  Fan2 = 17,
  Fan3 = 18,
  Fan6 = 21,
};

inline constexpr size_t kDimmCount = 4;

// The colour escapes in the texts.
inline constexpr char16_t kNormalColour[] = u"\x1B[;37;m";
inline constexpr char16_t kValueColour[] = u"\x1B[;45;m";
inline constexpr char16_t kWarningColour[] = u"\x1B[;42;m";

/// Runs once the caches are built, before the pages are.
void InitBoardInfo();

/// 0 when the driver that knows the value is missing.
uint64_t GetBoardInfoValue(BoardValue value);

/// What one of the regulators of `platform::supply` reports; 0 without it.
uint64_t ReadSupplyMillivolts(const EFI_GUID& supply);

/// A value that calls for a warning starts with a colour escape. For a fan, `rpm` receives the
/// speed that the text shows. Nothing while the `Setup` or `Brisa` variable is not cached.
std::optional<std::u16string> GetDashboardItemText(DashboardItem item, uint64_t* rpm = nullptr);

/// "DIMM_A1: " and what the slot holds, with colour escapes.
std::u16string GetDimmInfoText(size_t slot);

/// Whether the board wants pages to slide in.
bool IsSetupByte452Clear();

struct HwStatus {
  platform::PlatformType type = platform::PlatformType::Unknown;
  bool flag = false;
};

/// All clear when the hardware monitor does not answer.
HwStatus ReadHwStatusByte();

bool IsFamily17Model08Cpu();

}  // namespace gui
