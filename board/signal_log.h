#pragma once

#include "uefi/base.h"

namespace board {

/// Logs "signal <Name>" for each signal that the setup browser sends to other drivers.
EFI_STATUS StartSignalLog();

}  // namespace board
