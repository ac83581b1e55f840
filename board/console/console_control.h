#pragma once

#include "uefi/base.h"

namespace board {

/// Installs EFI_CONSOLE_CONTROL_PROTOCOL, unless the platform has one.
EFI_STATUS InstallConsoleControl();

}  // namespace board
