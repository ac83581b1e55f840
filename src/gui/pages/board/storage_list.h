// Which disk sits on which of the board's storage connectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "uefi/device_path.h"

namespace gui {

/// Six SATA connectors and then the M.2 socket.
inline constexpr size_t kStorageSlotCount = 7;

/// Added to the class word of an AHCI or NVMe controller that is not one of the chipset's own.
inline constexpr uint32_t kAddInController = 1;

/// The PCI class word (class and subclass) of the controller that the path leads to, plus
/// `kAddInController`; 0 without a controller.
uint32_t GetStorageControllerClass(const uefi::DevicePath& disk);

/// Looks at every SATA disk. One whose connector cannot be told stays out of the list.
void CollectStorageDeviceNames();

/// "SATA6G_1: " or "M.2: ", after a colour escape.
std::u16string GetStorageSlotCaption(size_t slot);

/// The disk's model and size, or "N/A", after a colour escape.
std::u16string GetStorageDeviceText(size_t slot);

}  // namespace gui
