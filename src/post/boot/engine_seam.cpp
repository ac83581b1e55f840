// The boot manager's side of engine/post_seam.h.

#include "engine/post_seam.h"
#include "post/boot/legacy_order.h"
#include "post/boot/option_deletion.h"
#include "post/boot/order_editing.h"

namespace engine::post_seam {

bool IsBootOptionDisabled(uint16_t number) {
  const post::BootOptionRecord* option = post::FindBootOption(number);
  return option && option->IsDisabled();
}

bool IsDriverOptionDisabled(uint16_t number) {
  const post::BootOptionRecord* option = post::FindDriverOption(number);
  return option && option->IsDisabled();
}

uint16_t DisabledBootCell() { return post::BootDisabledMarker; }

uint16_t DisabledDriverCell() { return post::DriverDisabledMarker; }

std::optional<Bytes> ComposeOrderChange(VariableIndex order, size_t offset, uint16_t value) {
  switch (order) {
    case var::kBootOrder: return post::ComposeBootOrderChange(offset, value);
    case var::kDriverOrder: return post::ComposeDriverOrderChange(offset, value);
    case var::kLegacyDevOrder: return post::ComposeLegacyDevOrderChange(offset, value);
    default: return std::nullopt;
  }
}

uefi::Result<Bytes> BuildDefaultLegacyDevOrder(std::span<const uint8_t> default_order) {
  return post::BuildDefaultLegacyDevOrder(default_order);
}

Bytes SortLegacyDevOrderByBootOrder(std::span<const uint8_t> order) {
  return post::SortLegacyDevOrderByBootOrder(order).value_or(Bytes());
}

size_t RoomToSortLegacyDevOrder(std::span<const uint8_t> order) {
  return post::RoomToSortLegacyDevOrder(order);
}

std::optional<uint16_t> CurrentLegacyGroupSize() {
  const post::BootOptionRecord* option = post::CurrentLegacyGroup();
  if (!option) return std::nullopt;
  return option->legacyCount();
}

void DiscardOptionDeletions() { post::CancelOptionDeletions(); }

}  // namespace engine::post_seam
