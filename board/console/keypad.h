#pragma once

#include "uefi/base.h"

namespace board {

/// Installs MousePointerProtocol: an on-screen keypad with the digits, Backspace and Enter.
EFI_STATUS InstallKeypad();

}  // namespace board
