#include "tui/memo.h"

#include "tui/screen.h"
#include "tui/text.h"

namespace tui {

EFI_STATUS TuiMemo::GetControlHeight(size_t& height) const {
  height = WrapText(text_, width_).size();
  return EFI_SUCCESS;
}

void TuiMemo::Draw() {
  // Clearing a rectangle would also blank the frame where a wide glyph lies beneath it.
  const std::u16string blanks(width_, u' ');
  for (size_t line = 0; line < height_; ++line) {
    DrawString(column_, row_ + line, blanks, attribute());
  }
  const auto lines = WrapText(text_, width_);
  for (size_t line = 0; line < lines.size() && line < height_; ++line) {
    DrawAlignedString(column_, column_ + width_, row_ + line, alignment_, lines[line], attribute());
  }
  MarkDirtyRows(row_, row_ + height_);
}

}  // namespace tui
