#pragma once

#include "uefi/base.h"

namespace board {

/// Fixes every display that appears at 1024 x 768, or at 1024 x 600 with the switch "short-screen".
EFI_STATUS StartDisplayPolicy();

}  // namespace board
