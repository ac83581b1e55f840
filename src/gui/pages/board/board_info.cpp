/*
 * Turns sensor readings, processor and memory facts and build constants into the texts of a
 * dashboard. GetBoardInfoValue gives plain numbers, for which a missing protocol counts as 0;
 * GetDashboardItemText adds units and puts a warning colour in front of values outside their
 * range. Protocols are looked up on each call, so no pointer to one is kept here between calls.
 */
#include "gui/pages/board/board_info.h"

#include <algorithm>

#include "gui/pages/board/cached_settings.h"
#include "gui/pages/board/storage_list.h"
#include "gui/pages/fan_tools.h"
#include "platform/board_sensors.h"
#include "platform/build_settings.h"
#include "platform/fan_settings.h"
#include "platform/hardware.h"
#include "uefi/format.h"

namespace gui {
namespace {

using platform::CpuMemoryInfoProtocol;
using platform::Sensor;
using platform::SensorReadoutProtocol;
using uefi::Format;

/// The values that call for no warning.
struct SafeRange {
  // Both bounds are themselves safe: a core voltage of 1630 mV stays plain and 1631 mV is
  // coloured.
  int64_t lowest;
  int64_t highest;
};

// With a lowest value of 0, a reading that is missing, and so 0, brings no warning. On the three
// rails below it does.
constexpr SafeRange kCoreMillivolts{0, 1630};
constexpr SafeRange kMemoryMillivolts{0, 2000};
// The rails may stray by ten percent from their nominal voltage, as 3300 mV from 2970 to 3630.
constexpr SafeRange kRail3V3Millivolts{2970, 3630};
constexpr SafeRange kRail5VMillivolts{4500, 5500};
constexpr SafeRange kRail12VMillivolts{10800, 13200};
// Temperatures have no lower bound, so cold or missing readings are never coloured.
constexpr SafeRange kProcessorCelsius{INT64_MIN, 84};
constexpr SafeRange kBoardCelsius{INT64_MIN, 59};

constexpr size_t kLongestNameLine = 37;
constexpr uint64_t kRpmPerLimitStep = 100;

int64_t Measure(int32_t (*SensorReadoutProtocol::*reader)(Sensor), Sensor sensor) {
  const auto* sensors = uefi::Locate<SensorReadoutProtocol>();
  return sensors ? (sensors->*reader)(sensor) : 0;
}

int64_t Celsius(Sensor sensor) {
  // Division drops the fraction, so a reading of 849 becomes 84 and still passes as safe for the
  // processor.
  return Measure(&SensorReadoutProtocol::ReadTemperature, sensor) / 10;
}

int64_t Millivolts(Sensor sensor) {
  // GetBoardInfoValue returns an unsigned number, in which a negative reading would become a huge
  // one. Celsius needs no such floor, since TemperatureText converts the value back to a signed
  // one.
  return std::max<int64_t>(0, Measure(&SensorReadoutProtocol::ReadVoltage, sensor));
}

int64_t Rpm(Sensor sensor) {
  return std::max<int64_t>(0, Measure(&SensorReadoutProtocol::ReadFanSpeed, sensor));
}

uint32_t Fact(uint32_t CpuMemoryInfoProtocol::*field) {
  const auto* facts = uefi::Locate<CpuMemoryInfoProtocol>();
  return facts ? facts->*field : 0;
}

/// The text of an array that need not be terminated.
template <typename Char, size_t kSize>
std::basic_string_view<Char> TextIn(const Char (&field)[kSize]) {
  const std::basic_string_view<Char> whole(field, kSize);
  // Without a terminator `find` gives `npos`, and the whole array is the text.
  return whole.substr(0, whole.find(Char{}));
}

std::u16string ProcessorName() {
  auto* names = uefi::Locate<platform::CpuNameProtocol>();
  const platform::CpuNameRecord* record = nullptr;
  if (!names || EFI_ERROR(names->GetCpuName(names, 0, &record)) || !record) return {};

  std::u16string name = Format(u"%a", TextIn(record->brand));
  // The search runs backwards from index 37, so the first line gets at most 37 characters. There
  // is only one break, and a long name without a space in that part stays on one line.
  const size_t space = name.rfind(u' ', kLongestNameLine);
  if (name.size() > kLongestNameLine && space != name.npos) name[space] = u'\n';
  return name;
}

// Drops the decimals that say nothing: 36250 becomes 36.25x and 36000 becomes 36x.
std::u16string RatioText(uint64_t thousandths) {
  std::u16string text = Format(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  while (text.back() == u'0') text.pop_back();
  // The loop above stops at the point at the latest, so zeros of the whole part survive: 40000
  // gives 40x.
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

const char16_t* ColourOf(int64_t value, SafeRange safe) {
  return value < safe.lowest || value > safe.highest ? kWarningColour : u"";
}

std::u16string VoltageText(BoardValue which, SafeRange safe) {
  const int64_t millivolts = GetBoardInfoValue(which);
  // Three padded digits keep the value right: 1050 mV reads 1.050 V.
  return Format(u"%s%d.%03d V", ColourOf(millivolts, safe), millivolts / 1000, millivolts % 1000);
}

std::u16string TemperatureText(BoardValue which, SafeRange safe) {
  const int64_t celsius = GetBoardInfoValue(which);
  return Format(u"%s%d°C", ColourOf(celsius, safe), celsius);
}

// `shown` may be null; otherwise it gets the speed even when the text is N/A. A speed of 0 is not
// a warning.
std::u16string FanText(BoardValue which, const platform::FanSettings& fan, uint64_t* shown) {
  const uint64_t rpm = GetBoardInfoValue(which);
  if (shown) *shown = rpm;
  if (rpm == 0) return Format(u"%sN/A", kNormalColour);
  // A limit of 0 turns the warning off. A limit of 5 gives (5 + 1) * 100, so 600 RPM is coloured
  // and 601 is not.
  const bool too_slow = fan.speed_limit != 0 && rpm <= (fan.speed_limit + 1u) * kRpmPerLimitStep;
  return Format(u"%s%d RPM", too_slow ? kWarningColour : u"", rpm);
}

}  // namespace

void InitBoardInfo() {
  // Without this protocol neither the fan control nor the storage names are set up.
  if (!uefi::Locate<platform::VariableBufferProtocol>()) return;
  tools::InitFanControl();
  CollectStorageDeviceNames();
}

uint64_t GetBoardInfoValue(BoardValue value) {
  using enum BoardValue;
  switch (value) {
    case ProcessorMhz: return Fact(&CpuMemoryInfoProtocol::cpu_mhz);
    case BaseClockTenths: return Fact(&CpuMemoryInfoProtocol::base_clock_tenths);
    case RatioThousandths: return Fact(&CpuMemoryInfoProtocol::ratio_thousandths);
    case MemoryMhz: return Fact(&CpuMemoryInfoProtocol::dram_mhz);
    case MemoryMegabytes: return Fact(&CpuMemoryInfoProtocol::memory_megabytes);
    case ProcessorCelsius: return Celsius(Sensor::CpuTemperature);
    case BoardCelsius: return Celsius(Sensor::BoardTemperature);
    case CoreMillivolts: return Millivolts(Sensor::CpuVoltage);
    // The memory voltage comes from a regulator protocol of its own, not from the sensor readout.
    case MemoryMillivolts: return ReadSupplyMillivolts(platform::supply::kDram);
    case Rail12VMillivolts: return Millivolts(Sensor::Rail12V);
    case Rail5VMillivolts: return Millivolts(Sensor::Rail5V);
    case Rail3V3Millivolts: return Millivolts(Sensor::Rail3V3);
    case Fan1Rpm: return Rpm(Sensor::CpuFan);
    case Fan2Rpm: return Rpm(Sensor::ChassisFan1);
    case Fan3Rpm: return Rpm(Sensor::ChassisFan2);
    case Fan4Rpm:
    case Fan5Rpm:
    case Fan6Rpm: return Rpm(Sensor::None);
  }
  return 0;
}

uint64_t ReadSupplyMillivolts(const EFI_GUID& supply) {
  const auto* regulator = uefi::Locate<platform::VoltageReadoutProtocol>(supply);
  // Stays 0 when no regulator is found for this supply.
  uint64_t millivolts = 0;
  if (regulator) regulator->Read(&millivolts);
  return millivolts;
}

// No value means that the settings are not there yet or the item is unknown, whereas a blank item
// has an empty text. `rpm` is written for the fan items only; for others the caller's variable
// keeps what it held.
std::optional<std::u16string> GetDashboardItemText(DashboardItem item, uint64_t* rpm) {
  const auto* brisa = CachedSettings<platform::Brisa>();
  if (!brisa || !CachedSettings<platform::SetupVariable>()) return std::nullopt;

  using enum BoardValue;
  using Item = DashboardItem;
  const auto value = GetBoardInfoValue;
  const platform::BuildSettings& build = platform::kBuildSettings;
  switch (item) {
    case Item::ModelAndVersion:
      return Format(u"%a    BIOS Ver. %a%a", build.board_name, build.version_major,
                    build.version_minor);
    case Item::ProcessorName: return ProcessorName();
    case Item::ProcessorClock: return Format(u"%d MHz", value(ProcessorMhz));
    case Item::BaseClock: {
      const uint64_t tenths = value(BaseClockTenths);
      // The clock is kept in tenths, so 998 reads 99.8 MHz.
      return Format(u"%d.%d MHz", tenths / 10, tenths % 10);
    }
    case Item::Ratio: return RatioText(value(RatioThousandths));
    case Item::CoreVoltage: return VoltageText(CoreMillivolts, kCoreMillivolts);
    case Item::ProcessorTemperature: return TemperatureText(ProcessorCelsius, kProcessorCelsius);
    case Item::BoardTemperature: return TemperatureText(BoardCelsius, kBoardCelsius);
    case Item::MemorySummary:
      return Format(u"%d MB (DDR4 %dMHz)", value(MemoryMegabytes), value(MemoryMhz));
    case Item::MemoryClock: return Format(u"%d MHz", value(MemoryMhz));
    case Item::MemoryVoltage: return VoltageText(MemoryMillivolts, kMemoryMillivolts);
    case Item::Blank: return u"";
    case Item::MemorySize: return Format(u"%d MB", value(MemoryMegabytes));
    case Item::Rail3V3: return VoltageText(Rail3V3Millivolts, kRail3V3Millivolts);
    case Item::Rail5V: return VoltageText(Rail5VMillivolts, kRail5VMillivolts);
    case Item::Rail12V: return VoltageText(Rail12VMillivolts, kRail12VMillivolts);
    case Item::Fan1: return FanText(Fan1Rpm, brisa->fans[0], rpm);
    case Item::Fan2: return FanText(Fan2Rpm, brisa->fans[1], rpm);
    case Item::Fan3: return FanText(Fan3Rpm, brisa->fans[2], rpm);
    case Item::Fan6: return FanText(Fan6Rpm, brisa->fans[0], rpm);
  }
  return std::nullopt;
}

// An unknown slot gives an empty text, a missing protocol the bare caption, and a failed query the
// caption with N/A.
std::u16string GetDimmInfoText(size_t slot) {
  static constexpr const char16_t* kSlotNames[kDimmCount] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1",
                                                             u"DIMM_B2"};
  if (slot >= kDimmCount) return {};
  // The caption ends by switching to the value colour, so whatever is appended appears in it.
  std::u16string caption = Format(u"%s%s: %s", kNormalColour, kSlotNames[slot], kValueColour);

  const auto* dimms = uefi::Locate<platform::DimmInfoProtocol>();
  if (!dimms) return caption;
  platform::DimmInfoRecord dimm{};
  if (EFI_ERROR(dimms->GetDimmInfo(static_cast<uint8_t>(slot), &dimm))) return caption + u"N/A";
  return caption + Format(u"%s %dMB %dMHz", TextIn(dimm.module), dimm.megabytes, dimm.mhz);
}

bool IsSetupByte452Clear() {
  const auto* setup = CachedSettings<platform::SetupVariable>();
  // Settings that are not available count as clear.
  return !setup || setup->hold_favorites_repaint == 0;
}

HwStatus ReadHwStatusByte() {
  using Monitor = platform::HwMonitorAccessProtocol;
  auto* monitor = uefi::Locate<Monitor>();
  uint8_t status = 0;
  // A missing protocol or a failed read gives a value-initialised status, the same as for a byte
  // of 0 if the type's zero value is meant.
  if (!monitor || EFI_ERROR(monitor->ReadByte(monitor, Monitor::kStatus, &status))) return {};
  return {static_cast<platform::PlatformType>(status & Monitor::kStatusTypeMask),
          (status & Monitor::kStatusFlag) != 0};
}

bool IsFamily17Model08Cpu() {
  constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
  // The mask keeps family and model and leaves out the stepping in the lowest four bits. A
  // signature of 0x800F82 gives 0x800F80 and matches; 0x810F81 gives 0x810F80, another model, and
  // does not.
  constexpr uint32_t kFamilyAndModel = 0xFF0FF0;
  constexpr uint32_t kFamily17Model08 = 0x800F80;
  return (platform::Cpuid(kExtendedSignatureLeaf).eax & kFamilyAndModel) == kFamily17Model08;
}

}  // namespace gui
