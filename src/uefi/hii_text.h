#pragma once

#include <string>

#include "uefi/base.h"

namespace uefi {

/// Gives a string of a package list the same text in each of the list's languages.
EFI_STATUS SetStringInAllLanguages(EFI_HII_HANDLE handle, uint16_t id, const std::u16string& text);

}  // namespace uefi
