#pragma once

#include "uefi/base.h"

namespace board {

/// Declares the nine languages, and gives blank NVRAM its language and POST time-out.
EFI_STATUS SetGlobalVariables();

}  // namespace board
