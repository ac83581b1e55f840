#pragma once

#include <span>
#include <string>

#include "uefi/base.h"
#include "uefi/string_package.h"

namespace uefi {

/// Gives a string of a package list the same text in each of the list's languages.
EFI_STATUS SetStringInAllLanguages(EFI_HII_HANDLE handle, uint16_t id, const std::u16string& text);

/// The same for several strings at once.
EFI_STATUS SetStringsInAllLanguages(EFI_HII_HANDLE handle, std::span<const StringText> texts);

}  // namespace uefi
