#include "gui/pages/board/memory_items.h"

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/memory_controller.h"
#include "platform/board_sensors.h"
#include "uefi/format.h"

namespace gui {
namespace {

namespace supply = platform::supply;

constexpr struct {
  uint16_t prompt;
  EFI_GUID supply;
} kVoltageItems[] = {
    {1862, supply::kCpu},
    {1888, supply::kSoc},
    {1969, supply::kDram},
    {1972, supply::kChipset1V05},
    {1975, supply::kChipset2V5},
    {1978, supply::kPll1V8},
    {1982, supply::kDramTermination},
    {1990, supply::kDramVpp},
    {1992, supply::kVddp},
};

const EFI_GUID* SupplyOf(uint16_t prompt) {
  for (const auto& item : kVoltageItems) {
    if (item.prompt == prompt) return &item.supply;
  }
  return nullptr;
}

std::u16string SupplyText(uint16_t prompt) {
  const EFI_GUID* regulator = SupplyOf(prompt);
  const uint64_t millivolts = regulator ? ReadSupplyMillivolts(*regulator) : 0;
  return uefi::Format(u"%d.%03dV", millivolts / 1000, millivolts % 1000);
}

}  // namespace

std::optional<MemoryItem> QueryMemoryItemState(uint16_t prompt) {
  if (HasMemoryControllerField(ReadHwStatusByte().type, prompt)) return MemoryItem::ChannelB;
  if (SupplyOf(prompt)) return MemoryItem::Voltage;
  return std::nullopt;
}

std::u16string GetMemoryItemText(uint16_t prompt, MemoryItem item) {
  switch (item) {
    case MemoryItem::ChannelA:
      return FormatMemoryControllerField(ReadHwStatusByte().type, prompt, MemoryChannel::A);
    case MemoryItem::ChannelB:
      return FormatMemoryControllerField(ReadHwStatusByte().type, prompt, MemoryChannel::B);
    case MemoryItem::Spare: return u"  0";
    case MemoryItem::Voltage: return SupplyText(prompt);
    default: return {};
  }
}

}  // namespace gui
