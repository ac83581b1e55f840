#pragma once

#include "uefi/base.h"

namespace board {

/// Installs ExtendedKeyCodeProtocol over the extended text input of the console.
EFI_STATUS InstallKeyCodes();

}  // namespace board
