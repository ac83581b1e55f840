// The processor and the two memory modules, running as the stored tuning settings say.
#pragma once

#include "uefi/base.h"

namespace board {

/// Installs the protocols that describe them, and the memory controllers' registers.
EFI_STATUS StartProcessorAndMemory();

}  // namespace board
