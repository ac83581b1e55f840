#pragma once

#include "uefi/base.h"
#include "uefi/result.h"

namespace board {

/// Makes the handle through which a form browser reads and writes the board's settings.
uefi::Result<EFI_HANDLE> InstallConfigAccess();

}  // namespace board
