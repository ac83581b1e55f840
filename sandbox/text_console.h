#pragma once

#include <string>
#include <vector>

#include "uefi/protocol/simple_text_output.h"

namespace sandbox {

/// A text screen with the modes 80 x 25 and 100 x 31. It is separate from the display.
class TextConsole {
 public:
  struct Cell {
    char16_t character = u' ';
    uint8_t attribute = EFI_LIGHTGRAY;
  };

  /// Installs the text-output protocol and makes it the system table's console output.
  void Connect();

  size_t columns() const { return columns_; }
  size_t rows() const { return cells_.size() / columns_; }
  const Cell& At(size_t column, size_t row) const { return cells_.at(row * columns_ + column); }

  /// One row, without the spaces at its end.
  std::u16string Line(size_t row) const;
  /// All rows, each closed by a line feed.
  std::u16string Text() const;
  bool Shows(std::u16string_view text) const { return Text().find(text) != std::u16string::npos; }

 private:
  EFI_STATUS SetMode(size_t mode);
  EFI_STATUS MoveCursor(size_t column, size_t row);
  void Clear();
  void Put(char16_t character);
  void PutGlyph(char16_t character);
  void NextRow();

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL protocol_{};
  EFI_SIMPLE_TEXT_OUTPUT_MODE mode_{};
  size_t columns_ = 1;
  std::vector<Cell> cells_;
};

TextConsole& TextScreen();

}  // namespace sandbox
