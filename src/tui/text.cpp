#include "tui/text.h"

#include <algorithm>
#include <array>

#include "engine/hii_font.h"
#include "tui/attribute.h"

namespace tui {
namespace {

constexpr std::u16string_view kEscapeStart = u"\x1B[";
constexpr std::u16string_view kSpelledEscapeStart = u"\\x1b[";
constexpr char16_t kEscapeEnd = u'm';
constexpr size_t kMaxEscapeLength = 11;

constexpr uint8_t kBrightBit = 0x08;
constexpr uint8_t kFirstAnsiForeground = 30;
constexpr uint8_t kFirstAnsiBackground = 40;

/// The UEFI colour of an ANSI colour number; black for a number outside its eight.
uint8_t UefiColor(uint8_t number, uint8_t first_number) {
  static constexpr std::array<uint8_t, 8> kColors = {0, 4, 2, 6, 1, 5, 3, 7};
  const size_t index = static_cast<uint8_t>(number - first_number);
  return index < kColors.size() ? kColors[index] : kBlack;
}

size_t CellsOf(char16_t character) { return IsWideGlyph(character) ? 2 : 1; }

/// Takes from the front of `line` what fits into `width`, breaking at a blank where there is one.
std::u16string_view TakeWrappedLine(std::u16string_view& line, size_t width) {
  size_t length = line.size();
  size_t dropped = 0;
  if (TextWidth(line) > width) {
    length = std::max<size_t>(CharsFittingWidth(line, width), 1);
    const size_t blank = line.substr(0, length).rfind(u' ');
    if (blank != line.npos && blank > 0) {
      length = blank;
      dropped = 1;
    }
  }
  const std::u16string_view taken = line.substr(0, length);
  line.remove_prefix(length + dropped);
  return taken;
}

}  // namespace

uint8_t ColorEscape::Apply(uint8_t attribute) const {
  if (background) {
    attribute = (attribute & kForegroundMask) | UefiColor(*background, kFirstAnsiBackground) << 4;
  }
  if (foreground) {
    attribute = (attribute & kBackgroundMask) | UefiColor(*foreground, kFirstAnsiForeground);
  }
  if (intensity) attribute = (attribute & ~kBrightBit) | (*intensity & 1 ? kBrightBit : 0);
  return attribute;
}

std::optional<ColorEscape> ParseColorEscape(std::u16string_view text) {
  if (!text.starts_with(kEscapeStart)) return std::nullopt;
  const size_t end = text.substr(0, kMaxEscapeLength).find(kEscapeEnd);
  if (end == text.npos) return std::nullopt;

  ColorEscape escape;
  escape.length = end + 1;
  // A number counts as the background until a separator gives it an earlier place.
  std::optional<uint8_t>& number = escape.background;
  size_t separators = 0;
  for (char16_t character : text.substr(kEscapeStart.size(), end - kEscapeStart.size())) {
    if (character != u';') {
      number = static_cast<uint8_t>(number.value_or(0) * 10 + (character - u'0'));
    } else if (++separators <= 2) {
      (separators == 1 ? escape.intensity : escape.foreground) = number;
      number.reset();
    }
  }
  return escape;
}

void SaveLastColorEscape(std::u16string_view text, std::u16string& saved) {
  for (; !text.empty(); text.remove_prefix(1)) {
    if (const auto escape = ParseColorEscape(text)) saved = text.substr(0, escape->length);
  }
}

std::u16string StripColorEscapes(std::u16string_view text) {
  std::u16string plain;
  while (!text.empty()) {
    const bool opens = text.starts_with(kEscapeStart) || text.starts_with(kSpelledEscapeStart);
    const size_t end = opens ? text.find(kEscapeEnd) : text.npos;
    if (end == text.npos) plain += text.front();
    text.remove_prefix(end == text.npos ? 1 : end + 1);
  }
  return plain;
}

bool IsWideGlyph(char16_t character) { return TextWidth({&character, 1}) == 2; }

size_t TextWidth(std::u16string_view text) { return engine::GetStringCells(text); }

size_t CharsFittingWidth(std::u16string_view text, size_t columns) {
  size_t count = 0;
  for (size_t used = 0; count < text.size(); ++count) {
    used += CellsOf(text[count]);
    if (used > columns) break;
  }
  return count;
}

std::u16string_view CutToWidth(std::u16string_view text, size_t columns) {
  return text.substr(0, CharsFittingWidth(text, columns));
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of(u"\r\n")));
    text.remove_prefix(lines.back().size());
    if (text.starts_with(u'\r')) text.remove_prefix(1);
    if (text.starts_with(u'\n')) text.remove_prefix(1);
  }
  return lines;
}

size_t MaxLineWidth(std::u16string_view text) {
  size_t widest = 0;
  for (std::u16string_view line : SplitLines(text)) widest = std::max(widest, TextWidth(line));
  return widest;
}

std::vector<std::u16string> WrapText(std::u16string_view text, size_t width) {
  std::vector<std::u16string> wrapped;
  std::u16string color;
  for (std::u16string_view line : SplitLines(text)) {
    do {
      const std::u16string_view part = TakeWrappedLine(line, width);
      wrapped.push_back(part.starts_with(kEscapeStart) ? std::u16string() : color);
      wrapped.back() += part;
      SaveLastColorEscape(part, color);
    } while (!line.empty());
  }
  return wrapped;
}

}  // namespace tui
