#pragma once

#include <string>

#include "uefi/result.h"

namespace tui {

/// Puts the version and the build year into the version line and the title line, in every language.
void FillTitleAndVersionStrings();

/// The same for the version line alone.
void FillVersionString();

/// Fills the version line's placeholders from the board's version protocol.
uefi::Result<std::u16string> FormatFirmwareVersion(const std::u16string& format);

}  // namespace tui
