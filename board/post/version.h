#pragma once

#include "uefi/base.h"

namespace board {

/// Installs FirmwareVersionProtocol.
EFI_STATUS InstallFirmwareVersion();

}  // namespace board
