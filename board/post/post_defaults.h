#pragma once

#include "uefi/base.h"

namespace board {

/// On blank NVRAM, turns the logo on and gives the system integrator's switches their values.
EFI_STATUS SetPostDefaults();

}  // namespace board
