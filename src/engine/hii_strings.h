#pragma once

// Text from HII string packages: the driver's own, and those of the form sets.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "uefi/base.h"
#include "uefi/pool.h"

namespace engine {

/// Stands for the driver's own package list wherever a function takes an HII handle.
inline const EFI_HII_HANDLE kOwnStrings = reinterpret_cast<EFI_HII_HANDLE>(~uintptr_t{0});

/// The identifier that names no string, and the result of a failed write.
constexpr uint16_t kNoString = 0xFFFF;

/// The string in `language` or, without one, in the current language; failing that, in en-US.
std::optional<std::u16string> GetHiiString(EFI_HII_HANDLE handle, uint16_t id,
                                           std::string_view language = {});

/// Reads the string in the current language into `buffer`, which grows when it is too small.
EFI_STATUS GetHiiStringBuffer(EFI_HII_HANDLE handle, uint16_t id, uefi::PoolBuffer& buffer);

/// The string in the current language; empty when there is none.
inline std::u16string HiiText(EFI_HII_HANDLE handle, uint16_t id) {
  return GetHiiString(handle, id).value_or(std::u16string());
}

/// One of the driver's own strings in the current language; empty when there is none.
inline std::u16string OwnText(uint16_t id) { return HiiText(kOwnStrings, id); }

/// Sets the string, or adds it when `id` is 0, in the package's language that best matches.
/// Returns its identifier, or kNoString.
uint16_t PutHiiString(EFI_HII_HANDLE handle, uint16_t id, std::string_view language,
                      std::u16string_view text);

/// PutHiiString in every language of the language list. Returns the identifier.
uint16_t AddHiiStringAllLanguages(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view text);

/// Adds a string under one identifier that every language accepts. Returns it, or kNoString.
uint16_t NewStringAllLanguages(EFI_HII_HANDLE handle, std::u16string_view text);

}  // namespace engine
