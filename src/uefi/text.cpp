#include "uefi/text.h"

#include <algorithm>

#include "uefi/byte_reader.h"

namespace uefi {
namespace {

template <typename Char>
void FillField(std::span<Char> field, std::basic_string_view<Char> text) {
  if (field.empty()) return;
  const size_t length = text.copy(field.data(), field.size() - 1);
  std::fill(field.begin() + length, field.end(), Char{});
}

}  // namespace

std::u16string Widen(std::string_view text) {
  const ByteView bytes = ElementBytes(text);
  return {bytes.begin(), bytes.end()};
}

std::string Narrow(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t character : text) narrow.push_back(static_cast<char>(character));
  return narrow;
}

std::u16string WideTextIn(ByteView bytes) {
  std::u16string text;
  ByteReader reader(bytes);
  while (const char16_t character = reader.U16()) text.push_back(character);
  return text;
}

std::string AsciiTextIn(ByteView bytes) {
  return {bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)};
}

Bytes TerminatedBytes(std::u16string_view text) {
  Bytes bytes = ToBytes(ElementBytes(text));
  AppendValue(bytes, u'\0');
  return bytes;
}

void CopyText(std::span<char16_t> field, std::u16string_view text) { FillField(field, text); }

void CopyText(std::span<char> field, std::string_view text) { FillField(field, text); }

std::u16string ToUpperAscii(std::u16string text) {
  for (char16_t& character : text) character = ToUpperAscii(character);
  return text;
}

std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return ToUpperAscii(x) == ToUpperAscii(y); });
}

std::optional<uint64_t> ParseUnsigned(std::u16string_view text, unsigned base) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char16_t character : text) {
    const std::optional<uint8_t> digit = HexDigitValue(character);
    if (!digit || *digit >= base || value > (UINT64_MAX - *digit) / base) return std::nullopt;
    value = value * base + *digit;
  }
  return value;
}

}  // namespace uefi
