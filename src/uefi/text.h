// Conversions between the kinds of text that firmware meets.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "uefi/bytes.h"

namespace uefi {

/// Each byte becomes one character.
std::u16string Widen(std::string_view text);
/// Each character keeps its low byte.
std::string Narrow(std::u16string_view text);

/// The UCS-2 text in a field or buffer, up to its terminator or else the last whole character.
std::u16string WideTextIn(ByteView bytes);
/// The 8-bit text in a field or buffer, up to its terminator or else the end.
std::string AsciiTextIn(ByteView bytes);

/// The text as a variable or record holds it, terminator included.
Bytes TerminatedBytes(std::u16string_view text);

/// Fills a field with as much of the text as leaves room for a terminator, then with zeros.
void CopyText(std::span<char16_t> field, std::u16string_view text);
void CopyText(std::span<char> field, std::string_view text);

template <std::integral Char>
constexpr Char ToUpperAscii(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <std::integral Char>
constexpr Char ToLowerAscii(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

constexpr bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char32_t c) { return ToUpperAscii(c) != ToLowerAscii(c); }

constexpr std::optional<uint8_t> HexDigitValue(char32_t c) {
  if (IsDigit(c)) return static_cast<uint8_t>(c - '0');
  c = ToUpperAscii(c);
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

std::u16string ToUpperAscii(std::u16string text);
std::u16string_view WithoutTrailingBlanks(std::u16string_view text);
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

/// The number that the whole text spells in base 10 or 16, without sign or prefix. Nothing for an
/// empty text, another character, or a number beyond 64 bits.
std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned base = 10);

}  // namespace uefi
