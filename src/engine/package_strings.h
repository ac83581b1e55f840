#pragma once

// Strings of any HII package list, in the best language that the list has. Unlike `GetHiiString`,
// these follow `PlatformLang` directly and fall back on the list's first language.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "uefi/base.h"
#include "uefi/result.h"

namespace engine {

/// `PlatformLang` as last read, or "en-US" when it cannot be read.
const std::string& GetPlatformLangAscii(bool read_again = false);

/// The package list's languages, separated by ';'.
std::optional<std::string> GetSupportedLanguages(EFI_HII_HANDLE handle);

/// The supported language that best serves the first candidate that any of them serves: "en-GB"
/// serves "en-US" when there is nothing closer.
std::optional<std::string> ChooseBestLanguage(std::string_view supported,
                                              std::initializer_list<std::string_view> candidates);

uefi::Result<std::u16string> ReadHiiString(EFI_HII_HANDLE handle, uint16_t id);

/// Tries `language` before the platform's.
uefi::Result<std::u16string> ReadHiiStringForLanguage(EFI_HII_HANDLE handle, uint16_t id,
                                                      std::string_view language);

/// GetString of that language, into room of its own or, for a longer string, into a buffer of the
/// size that it asks for. It is never given a null buffer, which some firmware refuses even when
/// only the size is asked for.
uefi::Result<std::u16string> ReadStringSized(EFI_HII_HANDLE handle, uint16_t id,
                                             const std::string& language);

/// The same choice of language as ReadHiiStringForLanguage, read into the caller's buffer of
/// `*size` bytes: EFI_BUFFER_TOO_SMALL with the size needed.
EFI_STATUS ReadHiiStringInto(EFI_HII_HANDLE handle, uint16_t id, std::string_view language,
                             size_t* size, char16_t* buffer);

}  // namespace engine
