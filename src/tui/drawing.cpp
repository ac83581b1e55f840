#include "tui/drawing.h"

#include <algorithm>
#include <string>

#include "tui/screen.h"
#include "tui/text.h"
#include "uefi/protocol/simple_text_output.h"

namespace tui {
namespace {

constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;

void DrawRule(size_t column, size_t row, size_t width, char16_t left, char16_t right) {
  std::u16string line(std::max<size_t>(width, 2), u'─');
  line.front() = left;
  line.back() = right;
  DrawString(column, row, line, kKeepAttribute);
}

}  // namespace

void DrawString(size_t column, size_t row, std::u16string_view text, uint8_t attribute) {
  const size_t end = CellIndex(0, ScreenRows);
  if (row >= ScreenRows || column >= end) return;
  size_t cell = CellIndex(column, row);
  const size_t width = TextWidth(text);
  if (width == 0 || cell >= end) return;

  ScreenBuffer& screen = ActiveScreen();
  if (attribute != kKeepAttribute) {
    std::fill_n(&screen.attribute[cell], std::min(width, end - cell), attribute);
  }
  uint8_t current = attribute;
  while (!text.empty() && cell < end) {
    if (const auto escape = ParseColorEscape(text)) {
      current = escape->Apply(attribute);
      text.remove_prefix(escape->length);
      continue;
    }
    const char16_t character = text.front();
    text.remove_prefix(1);
    if (character == NARROW_CHAR || character == WIDE_CHAR) continue;
    screen.character[cell] = character;
    if (current != kKeepAttribute) screen.attribute[cell] = current;
    cell += IsWideGlyph(character) ? 2 : 1;
  }
}

void DrawAlignedString(size_t left, size_t right, size_t row, Alignment alignment,
                       std::u16string_view text, uint8_t attribute) {
  const size_t room = right > left ? right - left : 0;
  const size_t spare = room - std::min(room, TextWidth(text));
  if (alignment == Alignment::Right) left += spare;
  if (alignment == Alignment::Center) {
    left += spare / 2;
    if (spare == 0) text = CutToWidth(text, room);
  }
  DrawString(left, row, text, attribute);
}

void DrawWrappedText(size_t column, size_t row, size_t width, size_t max_lines,
                     std::u16string_view text, uint8_t attribute) {
  const auto lines = WrapText(text, width);
  size_t next = 0;
  for (size_t drawn = 0; drawn < max_lines && next < lines.size(); ++drawn) {
    DrawString(column, row + drawn, lines[next++], attribute);
    if (next < lines.size() && lines[next].empty()) ++next;
  }
}

void ClearScreenRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute) {
  if (column >= ScreenColumns) return;
  const size_t bottom = std::min(row + height, ScreenRows - 1);
  width = std::min(width, ScreenColumns - column - 1);

  ScreenBuffer& screen = ActiveScreen();
  for (; row < bottom; ++row) {
    const size_t cell = CellIndex(column, row);
    // A wide glyph just left of the rectangle is about to lose its second half.
    if (column > 0 && IsWideGlyph(ShadowScreen().character[cell - 1])) {
      screen.character[cell - 1] = u' ';
    }
    std::fill_n(&screen.character[cell], width, u' ');
    std::fill_n(&screen.attribute[cell], width, attribute);
  }
}

void DrawBox(size_t column, size_t row, size_t width, size_t height) {
  if (width == 0 || height == 0) return;
  const size_t bottom = row + height - 1;
  DrawRule(column, row, width, u'┌', u'┐');
  DrawRule(column, bottom, width, u'└', u'┘');
  while (++row < bottom) {
    DrawString(column, row, u"│", kKeepAttribute);
    DrawString(column + width - 1, row, u"│", kKeepAttribute);
  }
}

void DrawSeparator(size_t column, size_t row, size_t width) {
  DrawRule(column, row, width, u'├', u'┤');
}

void DrawWindow(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
                WindowStyle style) {
  if (style.shadow) {
    ClearScreenRect(column + kShadowColumns, row + kShadowRows, width, height, kBlack);
  }
  ClearScreenRect(column, row, width, height, attribute);
  if (style.frame) DrawBox(column, row, width, height);
}

}  // namespace tui
