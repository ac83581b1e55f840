// The boot modes in which a board's early phase asks for a BIOS update. OVMF's never does, so the
// board rewrites the hand-off blocks. Both modes lead straight into setup.
#pragma once

#include "uefi/base.h"

namespace board {

/// Hands over PENDING.CAP from the root of any drive, if there is one, as a wrapped capsule.
EFI_STATUS BootForFlashUpdate();

EFI_STATUS BootForRecovery();

}  // namespace board
