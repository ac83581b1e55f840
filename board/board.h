// The reference board: what the setup browser expects of the rest of a motherboard's firmware.
#pragma once

#include "uefi/base.h"

namespace board {

/// Starts the drivers that need no device. It comes before the setup browser's entry.
EFI_STATUS StartDrivers(EFI_HANDLE image);

/// Which of the drivers that need devices to start.
enum class DeviceDrivers {
  All,
  /// Those that a fast boot needs, once it has connected its devices.
  ForFastBoot,
  /// Those that a fast boot went without, once every device is connected after it.
  AfterFastBoot,
};

/// Starts the remaining drivers, once the consoles and disks are connected.
void StartDeviceDrivers(EFI_HANDLE image, DeviceDrivers which = DeviceDrivers::All);

/// Hands the machine to the POST manager. Returns only if there is none, or if it gives up.
EFI_STATUS RunPost();

/// Asks the POST manager for a fast boot. It returns when that did not boot, or was not tried
/// (`EFI_NOT_STARTED`) because another way through POST is asked for.
EFI_STATUS RunFastBoot();

}  // namespace board
