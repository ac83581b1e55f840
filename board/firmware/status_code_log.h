#pragma once

#include "uefi/base.h"

namespace board {

/// Logs status codes and debug traces until boot services end.
EFI_STATUS StartStatusCodeLog();

/// Progress codes are left out at first, because the platform reports hundreds while it connects.
void LogProgressCodes();

}  // namespace board
