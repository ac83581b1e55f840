#pragma once

// A stand-in for the compatibility support module, started by the switch "legacy-bios". It lists
// the machine's disks as legacy devices. Booting one writes a line to the log and fails.

#include <vector>

#include "board/boot/bootable_devices.h"
#include "uefi/base.h"

namespace board {

/// Also brings `LegacyDevOrder` in line with the disks; the user's order stays while they do.
EFI_STATUS InstallLegacyBios();

/// Brings `LegacyDevOrder` in line with the disks found at the install, as each boot does.
EFI_STATUS RefreshLegacyDevOrder();

/// One boot option for each class of legacy devices that the machine has.
std::vector<BootableDevice> LegacyDeviceClasses();

}  // namespace board
