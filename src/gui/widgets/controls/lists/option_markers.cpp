#include "gui/widgets/controls/lists/option_markers.h"

#include <algorithm>

#include "uefi/text.h"

namespace gui {
namespace {

constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;

constexpr size_t kTextColourAt = 7;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kColourDigits = 8;
constexpr size_t kColouredTextAt = 25;

constexpr size_t kOptionsWithTrailingMarker = 3;
constexpr size_t kModeAt = 2;
constexpr size_t kColourLetterAt = 7;
constexpr size_t kClosingBracketAt = 12;
constexpr size_t kMaxFixedTextLength = 128;
constexpr Color kFixedTextRed = 0xFFFF0037;

/// Small letters are no digits in a marker.
std::optional<uint8_t> MarkerDigit(char16_t digit) {
  return digit == uefi::ToUpperAscii(digit) ? uefi::HexDigitValue(digit) : std::nullopt;
}

uint32_t HexField(std::u16string_view text, size_t start, size_t digits) {
  uint32_t value = 0;
  for (size_t i = start; i < start + digits; ++i) {
    value = value * 16 + (i < text.size() ? MarkerDigit(text[i]).value_or(0) : 0);
  }
  return value;
}

bool IsTrailingMarker(std::u16string_view text) {
  return text.starts_with(u"[:") && text.size() > kClosingBracketAt &&
         text[kClosingBracketAt] == u']';
}

}  // namespace

std::optional<ColourMarker> ParseColourMarker(std::u16string_view text) {
  if (!text.starts_with(u"[:C")) return std::nullopt;
  const size_t length = HexField(text, kLengthAt, kLengthDigits);
  return ColourMarker{HexField(text, kTextColourAt, kColourDigits),
                      HexField(text, kBackgroundAt, kColourDigits),
                      text.substr(std::min(kColouredTextAt, text.size()), length)};
}

bool HasTrailingMarker(const OptionList& list) {
  return list.options.size() == kOptionsWithTrailingMarker &&
         IsTrailingMarker(list.options.back().text);
}

std::optional<FixedTextMarker> ParseDropDownMarker(const OptionList& list) {
  if (!HasTrailingMarker(list)) return std::nullopt;
  const std::u16string_view text = list.options.back().text;
  if (text[kModeAt] == u'N') return std::nullopt;

  const size_t digits = MarkerDigit(text[kLengthAt + 1]) ? kLengthDigits : 1;
  const size_t length = std::min<size_t>(HexField(text, kLengthAt, digits), kMaxFixedTextLength);
  return FixedTextMarker{text[kColourLetterAt] == u'R' ? kFixedTextRed : kWhite,
                         text.substr(kClosingBracketAt + 1, length)};
}

}  // namespace gui
