#pragma once

#include "uefi/base.h"

namespace board {

/// Installs the driver that feeds the pointer device from USB tablets.
EFI_STATUS InstallUsbTabletDriver(EFI_HANDLE image);

}  // namespace board
