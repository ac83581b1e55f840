// Which disk sits on which of the board's storage connectors.
#pragma once

#include <cstddef>
#include <string>

namespace gui {

/// Six SATA connectors and then the M.2 socket.
inline constexpr size_t kStorageSlotCount = 7;

/// Looks at every SATA disk. One whose connector cannot be told stays out of the list.
void CollectStorageDeviceNames();

/// "SATA6G_1: " or "M.2: ", after a colour escape.
std::u16string GetStorageSlotCaption(size_t slot);

/// The disk's model and size, or "N/A", after a colour escape.
std::u16string GetStorageDeviceText(size_t slot);

}  // namespace gui
