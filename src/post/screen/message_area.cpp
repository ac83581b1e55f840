#include "post/screen/message_area.h"

#include <algorithm>

#include "tui/drawing.h"
#include "tui/text.h"

namespace post {
namespace {

using tui::ScreenColumns;
using tui::ScreenRows;

constexpr size_t kBottomLimit = 24;
constexpr size_t kRightLimit = 80;

void MoveCells(size_t from, size_t to, size_t count) {
  if (from == to) return;
  tui::ScreenBuffer& screen = tui::ActiveScreen();
  std::copy_n(&screen.attribute[from], count, &screen.attribute[to]);
  std::copy_n(&screen.character[from], count, &screen.character[to]);
}

void BlankCells(size_t begin, size_t end) {
  tui::ScreenBuffer& screen = tui::ActiveScreen();
  std::fill(screen.attribute.begin() + begin, screen.attribute.begin() + end, tui::kGreyOnBlack);
  std::fill(screen.character.begin() + begin, screen.character.begin() + end, u' ');
}

size_t RowStart(size_t row) { return tui::CellIndex(0, row); }

}  // namespace

void PostMessageArea::Reset() {
  *this = {};
  bottom_limit_ = kBottomLimit;
  right_limit_ = kRightLimit;
}

void PostMessageArea::WriteLine(std::u16string_view text) {
  if (cursor.row > bottom_limit_) {
    for (; last_written_row_ > bottom_limit_; --last_written_row_) Scroll(last_written_row_);
    Scroll();
    cursor = {0, bottom_limit_};
  }
  Draw(text, Bounds::Area);
  last_written_row_ = cursor.row;
  cursor = {0, std::min(cursor.row + 1, ScreenRows)};
  Show();
}

void PostMessageArea::WriteAtCursor(std::u16string_view text) {
  Draw(text, Bounds::Screen);
  Show();
  if (cursor.row > bottom_limit_) {
    Scroll();
    cursor.row = bottom_limit_;
  }
}

void PostMessageArea::Draw(std::u16string_view text, Bounds bounds) {
  const size_t right =
      std::min(bounds == Bounds::Area ? right_limit_ : ScreenColumns, ScreenColumns);
  while (!text.empty()) {
    if (bounds == Bounds::Area && cursor.row >= ScreenRows) {
      cursor.row = ScreenRows - 1;
      Scroll(cursor.row);
    }
    const std::u16string_view line = text.substr(0, text.find_first_of(u"\r\n"));
    const std::u16string_view part = tui::CutToWidth(line, right - std::min(right, cursor.column));
    tui::DrawString(cursor.column, cursor.row, part, attribute);
    text.remove_prefix(part.size());

    if (part.size() < line.size()) {
      cursor = {part.empty() ? 0 : cursor.column, cursor.row + 1};
    } else if (text.empty()) {
      cursor.column += tui::TextWidth(tui::StripColorEscapes(part));
    } else {
      cursor = {0, cursor.row + (text.front() == u'\n' ? 1 : 0)};
      text.remove_prefix(1);
    }
  }
}

void PostMessageArea::Scroll(size_t last_row) const {
  last_row = std::min(last_row, ScreenRows - 1);
  const size_t width = std::min(right_limit_, ScreenColumns);
  for (size_t row = top_row_; row < last_row; ++row) {
    MoveCells(RowStart(row + 1), RowStart(row), width);
  }
  // The row keeps its colours for the next message.
  tui::ScreenBuffer& screen = tui::ActiveScreen();
  std::fill_n(&screen.character[RowStart(last_row)], width, u' ');
}

void PostMessageArea::Reflow(size_t new_columns, size_t old_columns) {
  if (new_columns >= old_columns) return;
  const size_t rows = std::min(cursor.row + 1, ScreenRows);
  for (size_t row = 0; row < rows; ++row) {
    for (size_t column = 0; column < new_columns; ++column) {
      MoveCells(row * old_columns + column, row * new_columns + column, 1);
    }
  }
  BlankCells(rows * new_columns, tui::ScreenBuffer::kCells);
}

void PostMessageArea::Place(size_t first_row) {
  if (!placed_) {
    placed_ = true;
    bottom_limit_ = std::min(bottom_limit_, ScreenRows - 1);
    first_row = std::min(first_row, bottom_limit_);
    size_t rows = std::min(cursor.row, ScreenRows);
    for (; first_row + rows > ScreenRows; --rows) Scroll(rows - 1);
    for (size_t row = rows; row-- > 0;) {
      MoveCells(RowStart(row), RowStart(first_row + row), ScreenColumns);
    }
    BlankCells(0, RowStart(first_row));
    top_row_ = first_row;
    cursor.row = first_row + rows;
    last_written_row_ = std::max<size_t>(cursor.row, 1) - 1;
  }
  Show();
}

void PostMessageArea::Show() const {
  if (!placed_) return;
  tui::MarkDirtyRows(top_row_, ScreenRows - 1);
  tui::FlushScreenBuffer();
}

}  // namespace post
