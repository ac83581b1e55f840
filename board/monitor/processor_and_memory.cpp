#include "board/monitor/processor_and_memory.h"

#include <algorithm>
#include <cstring>

#include "board/forms/settings.h"
#include "board/monitor/memory_controller.h"
#include "platform/board_sensors.h"
#include "platform/hardware.h"
#include "uefi/handle.h"

namespace board {
namespace {

using namespace platform;

constexpr uint32_t kBaseClockMhz = 100;
constexpr uint32_t kStockRatio = 36;
constexpr uint32_t kStockMemoryMhz = 2666;

constexpr bool kSlotIsFilled[] = {false, true, false, true};
constexpr DimmInfoRecord kModule = {u"Tarn", 8192, kStockMemoryMhz};

CpuMemoryInfoProtocol facts;
CpuNameRecord name = {"Eight-Core Processor"};

/// A processor without a brand string keeps the name above.
void ReadBrandString() {
  constexpr uint32_t kHighestExtendedLeaf = 0x80000000;
  constexpr uint32_t kFirstBrandLeaf = 0x80000002;
  if (Cpuid(kHighestExtendedLeaf).eax < kFirstBrandLeaf + 2) return;
  const CpuidResult brand[] = {Cpuid(kFirstBrandLeaf), Cpuid(kFirstBrandLeaf + 1),
                               Cpuid(kFirstBrandLeaf + 2)};
  static_assert(sizeof(brand) == sizeof(name.brand));
  std::memcpy(name.brand, brand, sizeof(brand));
}

constexpr CpuNameProtocol kNames{
    [](CpuNameProtocol*, size_t processor, const CpuNameRecord** record) {
      if (processor != 0) return EFI_NOT_FOUND;
      *record = &name;
      return EFI_SUCCESS;
    }};

constexpr DimmInfoProtocol kDimms{[](uint8_t slot, DimmInfoRecord* record) {
  if (slot >= std::size(kSlotIsFilled) || !kSlotIsFilled[slot]) return EFI_NOT_FOUND;
  *record = kModule;
  return EFI_SUCCESS;
}};

}  // namespace

EFI_STATUS StartProcessorAndMemory() {
  const auto tuning = TuningSettings::kVariable.ReadAs<TuningSettings>().value_or(TuningSettings{});
  const uint32_t ratio = tuning.manual_ratio ? tuning.ratio : kStockRatio;
  const auto modules = std::count(std::begin(kSlotIsFilled), std::end(kSlotIsFilled), true);
  facts = {.cpu_mhz = ratio * kBaseClockMhz,
           .base_clock_tenths = kBaseClockMhz * 10,
           .ratio_thousandths = ratio * 1000,
           .dram_mhz = tuning.memory_clock != 0 ? tuning.memory_clock : kStockMemoryMhz,
           .memory_megabytes = static_cast<uint32_t>(modules * kModule.megabytes)};
  ReadBrandString();
  AttachMemoryControllers(facts.dram_mhz, tuning);

  RETURN_IF_ERROR(uefi::Publish(&facts));
  RETURN_IF_ERROR(uefi::Publish(&kNames));
  return uefi::Publish(&kDimms);
}

}  // namespace board
