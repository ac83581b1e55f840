#pragma once

#include "uefi/base.h"

namespace board {

/// Adds the Cyrillic and East Asian glyphs of the text dialogs to the platform's system font.
EFI_STATUS InstallConsoleFont();

}  // namespace board
