// Images in the sandbox are functions of this process.
#pragma once

#include <functional>

#include "uefi/bytes.h"
#include "uefi/system_table.h"

namespace sandbox {

using ImageEntry = std::function<EFI_STATUS(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table)>;

/// The content of a file that `LoadImage` accepts and `StartImage` runs as `entry`. Put it on a
/// drive or into a PE32 section. `package_list` stands for the image's HII resource.
uefi::Bytes MakeImage(ImageEntry entry, uefi::ByteView package_list = {});

/// Adds a driver to the firmware volume as `file` and starts it, as the dispatcher would.
EFI_STATUS StartDriver(const EFI_GUID& file, ImageEntry entry, uefi::ByteView package_list = {});

/// When set, decides whether a file may be loaded, as Secure Boot does.
inline std::function<EFI_STATUS(uefi::ByteView file)> image_policy;

}  // namespace sandbox
