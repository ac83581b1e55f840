#include "board/forms/driver/live_texts.h"

#include "board/forms/driver/forms_driver.h"
#include "board/forms/live_rows.h"
#include "platform/build_settings.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/hii_text.h"
#include "uefi/text.h"

namespace board {
namespace {

void ShowBios(Texts& texts) {
  const platform::BuildSettings& build = platform::kBuildSettings;
  texts.push_back({str::BoardModelValue, uefi::Format(u"%a", build.board_name)});
  texts.push_back({str::BiosVersionValue, uefi::Format(u"%a%a (%a)", build.version_major,
                                                       build.version_minor, build.build_date)});
}

void ShowProcessorAndMemory(Texts& texts) {
  auto* names = uefi::Locate<platform::CpuNameProtocol>();
  const platform::CpuNameRecord* name = nullptr;
  if (names && !EFI_ERROR(names->GetCpuName(names, 0, &name))) {
    texts.push_back({str::ProcessorValue, uefi::Widen(uefi::AsciiTextIn(uefi::BytesOf(*name)))});
  }
  const auto* info = uefi::Locate<platform::CpuMemoryInfoProtocol>();
  if (!info) return;
  texts.push_back({str::ProcessorSpeedValue, uefi::Format(u"%d MHz", info->cpu_mhz)});
  texts.push_back({str::TotalMemoryValue, uefi::Format(u"%d MB", info->memory_megabytes)});
  texts.push_back({str::MemorySpeedValue, uefi::Format(u"%d MHz", info->dram_mhz)});
}

void ShowMemoryModules(Texts& texts) {
  const auto* modules = uefi::Locate<platform::DimmInfoProtocol>();
  for (uint8_t slot = 0; modules && slot < std::size(kMemorySlotTexts); ++slot) {
    platform::DimmInfoRecord record{};
    if (EFI_ERROR(modules->GetDimmInfo(slot, &record))) continue;
    texts.push_back(
        {kMemorySlotTexts[slot].module, uefi::WideTextIn(uefi::BytesOf(record.module))});
    texts.push_back({kMemorySlotTexts[slot].size_and_speed,
                     uefi::Format(u"%d MB, %d MHz", record.megabytes, record.mhz)});
  }
}

std::u16string Measure(const platform::SensorReadoutProtocol& sensors, const Reading& reading) {
  if (reading.quantity == Quantity::Temperature) {
    return uefi::Format(u"%d°C", sensors.ReadTemperature(reading.sensor) / 10);
  }
  if (reading.quantity == Quantity::FanSpeed) {
    const int32_t speed = sensors.ReadFanSpeed(reading.sensor);
    return speed > 0 ? uefi::Format(u"%d RPM", speed) : u"N/A";
  }
  const int32_t millivolts = sensors.ReadVoltage(reading.sensor);
  return uefi::Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

void ShowReadings(Texts& texts) {
  const auto* sensors = uefi::Locate<platform::SensorReadoutProtocol>();
  for (const Reading& reading : kReadings) {
    if (sensors) texts.push_back({reading.text, Measure(*sensors, reading)});
  }
}

}  // namespace

void SetText(uint16_t id, const std::u16string& text) {
  uefi::SetStringInAllLanguages(BoardFormsHandle(), id, text);
}

void SetTexts(const Texts& texts) { uefi::SetStringsInAllLanguages(BoardFormsHandle(), texts); }

void AddSystemInformation(Texts& texts) {
  ShowBios(texts);
  ShowProcessorAndMemory(texts);
  ShowMemoryModules(texts);
  ShowReadings(texts);
}

void RefreshReading(uint16_t prompt) {
  const auto* sensors = uefi::Locate<platform::SensorReadoutProtocol>();
  for (const Reading& reading : kReadings) {
    if (sensors && reading.prompt == prompt) SetText(reading.text, Measure(*sensors, reading));
  }
}

}  // namespace board
