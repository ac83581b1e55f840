#pragma once

#include "uefi/base.h"

namespace board {

/// Installs ExtendedKeyCodeProtocol over the extended text input of the console.
EFI_STATUS InstallKeyCodes();

/// Has the protocol deliver `character` next, as if it had been typed.
void InjectCharacter(char16_t character);

}  // namespace board
