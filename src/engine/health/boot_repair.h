#pragma once

#include "uefi/device_path.h"

namespace engine {

/// For a boot option that failed to load: has its device repaired if it needs that. Succeeds when
/// the device is healthy afterwards, so that the load is worth another try.
EFI_STATUS RepairBootDevice(const uefi::DevicePath& path);

/// Whether the device is tied to a driver that reports health.
bool IsManagedByHealthDriver(EFI_HANDLE device);

/// Whether the drivers that have opened the protocols of `handle` lead to the device.
bool IsChildOfController(EFI_HANDLE handle, EFI_HANDLE device);

}  // namespace engine
