#pragma once

// From a boot option's device path to a loaded image.

#include <string_view>

#include "uefi/device_path.h"
#include "uefi/result.h"

namespace post {

/// `LoadImage` as a boot manager calls it.
uefi::Result<EFI_HANDLE> LoadBootImage(const uefi::DevicePath& path);

/// Does what it takes to load an option: expands a short-form path, has a failing device repaired,
/// and falls back on the default boot file. The user is told of each refusal by Secure Boot.
uefi::Result<EFI_HANDLE> LoadBootOptionImage(const uefi::DevicePath& path);

/// For a path that names a USB device by its class or serial number: the file system of such a
/// device that has the default boot file. Null when there is none.
EFI_HANDLE FindRemovableBootFileSystem(const uefi::DevicePath& path);

uefi::DevicePath PathOfFile(EFI_HANDLE volume, std::u16string_view file);

}  // namespace post
