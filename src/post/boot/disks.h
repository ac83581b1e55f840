#pragma once

// Finding the disks and partitions that device paths name.

#include <optional>
#include <string>

#include "uefi/device_path.h"

namespace post {

/// The disk that a partition lies on; any other handle is returned as it is.
EFI_HANDLE TrimToWholeDisk(EFI_HANDLE handle);

/// " (953869MB) " for a path to an ATA, USB or NVMe disk that has a medium.
std::optional<std::u16string> GetBootDeviceSizeText(const uefi::DevicePath& path);

/// Whether the path starts at a partition, wherever that may be.
bool IsShortFormPath(const uefi::DevicePath& path);

/// The full form of such a path; nothing when no disk has the partition.
std::optional<uefi::DevicePath> ExpandHardDrivePath(const uefi::DevicePath& path);

}  // namespace post
