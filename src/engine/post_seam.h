#pragma once

// What the engine asks of the boot manager, which defines these functions.

#include <optional>
#include <span>

#include "engine/records.h"
#include "uefi/result.h"

namespace engine::post_seam {

/// Whether the variable is an order: its controls each stand for one cell, but it is only ever
/// composed and saved as a whole, by the boot manager.
constexpr bool IsOrder(VariableIndex index) {
  return index == var::kBootOrder || index == var::kLegacyDevOrder || index == var::kDriverOrder;
}

/// Whether the option is loaded and neither active nor hidden.
bool IsBootOptionDisabled(uint16_t number);
bool IsDriverOptionDisabled(uint16_t number);

/// `BootDisabledMarker` and `DriverDisabledMarker`: what stands for "Disabled" in a cached order.
uint16_t DisabledBootCell();
uint16_t DisabledDriverCell();

/// The whole new value of var::kBootOrder, var::kLegacyDevOrder or var::kDriverOrder after the
/// cell at that byte offset was set to `value`. Nothing when it cannot be composed.
std::optional<Bytes> ComposeOrderChange(VariableIndex order, size_t offset, uint16_t value);

/// The groups of the default legacy order, arranged like those of the stored `LegacyDevOrder`.
/// Empty when the two do not match; EFI_OUT_OF_RESOURCES without room for them.
uefi::Result<Bytes> BuildDefaultLegacyDevOrder(std::span<const uint8_t> default_order);

/// A legacy order with its groups arranged as `BootOrder` has their options.
Bytes SortLegacyDevOrderByBootOrder(std::span<const uint8_t> order);
/// About as many bytes of the pool as that sorting takes.
size_t RoomToSortLegacyDevOrder(std::span<const uint8_t> order);

/// The number of devices of `CurrentLegacyGroup`; nothing while no group is chosen.
std::optional<uint16_t> CurrentLegacyGroupSize();

/// The unsaved changes are being dropped, so the options deleted with them come back.
void DiscardOptionDeletions();

// What `SendForm` asks of POST before it takes the screen.

/// Sets the POST console up, unless that has happened.
void EnsurePostConsole();
void FillTitleAndVersionStrings();
void StopPostKeyPoll();

}  // namespace engine::post_seam
