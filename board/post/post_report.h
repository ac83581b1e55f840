#pragma once

#include "uefi/base.h"

namespace board {

/// Writes what the board has found into the POST messages, which the logo hides until Tab.
EFI_STATUS ShowPostReport();

}  // namespace board
