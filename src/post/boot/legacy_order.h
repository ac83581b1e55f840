#pragma once

// `LegacyDevOrder` on its way between NVRAM, the defaults and setup's cache.

#include <optional>

#include "uefi/base.h"
#include "uefi/bytes.h"
#include "uefi/result.h"

namespace post {

/// The groups of the board's default order, arranged like those of the stored one. Empty when the
/// two do not hold the same groups, or there is no CSM or stored order; EFI_OUT_OF_RESOURCES when
/// the stored order or the room for the groups cannot be had.
uefi::Result<uefi::Bytes> BuildDefaultLegacyDevOrder(uefi::ByteView default_order);

/// The groups of `value` in the order of `BootOrder`, for the cache; the options' `groupOffset`
/// follow. Nothing, and no change, when `value` does not fit the options.
std::optional<uefi::Bytes> SortLegacyDevOrderByBootOrder(uefi::ByteView value);
/// About as many bytes of the pool as sorting `value` takes, whose size comes from a variable: the
/// groups read out of it, a copy of them and the sorted value.
size_t RoomToSortLegacyDevOrder(uefi::ByteView value);

/// Writes the cached order as `LegacyDevOrder` and `DisabledDevs`, with its groups in the order of
/// the stored `BootOrder`. Fails when a change was not written.
EFI_STATUS SaveLegacyDevOrder();

}  // namespace post
