// The reference board: what the setup browser expects of the rest of a motherboard's firmware.
#pragma once

#include "uefi/base.h"

namespace board {

/// Starts the drivers that need no device. It comes before the setup browser's entry.
EFI_STATUS StartDrivers(EFI_HANDLE image);

/// Starts the remaining drivers, once the consoles and disks are connected.
void StartDeviceDrivers(EFI_HANDLE image);

/// Hands the machine to the POST manager. Returns only if there is none, or if it gives up.
EFI_STATUS RunPost();

}  // namespace board
