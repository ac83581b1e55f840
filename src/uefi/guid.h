#pragma once

#include <cstddef>
#include <cstdint>

struct EFI_GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

namespace uefi::detail {

/// Not constexpr: reaching it while a constant is evaluated stops the compilation.
void MalformedGuidLiteral();

constexpr uint32_t GuidDigits(const char* text, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char digit = text[i];
    if (digit >= '0' && digit <= '9') {
      value = value * 16 + (digit - '0');
    } else if (digit >= 'A' && digit <= 'F') {
      value = value * 16 + (digit - 'A' + 10);
    } else {
      MalformedGuidLiteral();
    }
  }
  return value;
}

}  // namespace uefi::detail

/// A GUID in its registry form, in capitals: "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid.
constexpr EFI_GUID operator""_guid(const char* text, size_t length) {
  using uefi::detail::GuidDigits;
  if (length != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    uefi::detail::MalformedGuidLiteral();
  }
  EFI_GUID guid{GuidDigits(text, 8),
                static_cast<uint16_t>(GuidDigits(text + 9, 4)),
                static_cast<uint16_t>(GuidDigits(text + 14, 4)),
                {}};
  for (size_t i = 0; i < 8; ++i) {
    const size_t position = (i < 2 ? 19 : 20) + 2 * i;
    guid.Data4[i] = static_cast<uint8_t>(GuidDigits(text + position, 2));
  }
  return guid;
}
