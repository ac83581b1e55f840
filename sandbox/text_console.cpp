#include "sandbox/text_console.h"

#include "sandbox/machine.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace sandbox {
namespace {

struct TextMode {
  size_t columns;
  size_t rows;
};
/// Mode 1 is reserved for 80 x 50, which this console lacks.
constexpr TextMode kModes[] = {{80, 25}, {0, 0}, {100, 31}};

/// The second cell of a wide glyph.
constexpr char16_t kCovered = u'\0';

EFI_STATUS QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, size_t mode, size_t* columns, size_t* rows) {
  if (mode >= std::size(kModes) || kModes[mode].columns == 0) return EFI_UNSUPPORTED;
  *columns = kModes[mode].columns;
  *rows = kModes[mode].rows;
  return EFI_SUCCESS;
}

}  // namespace

TextConsole& TextScreen() { return The<TextConsole>(); }

void TextConsole::Connect() {
  protocol_ = {
      .Reset =
          [](auto*, bool) {
            TextScreen().mode_.Attribute = EFI_LIGHTGRAY;
            return TextScreen().SetMode(0);
          },
      .OutputString =
          [](auto*, const char16_t* text) {
            for (const char16_t character : std::u16string_view(text)) TextScreen().Put(character);
            return EFI_SUCCESS;
          },
      .TestString = [](auto*, const char16_t*) { return EFI_SUCCESS; },
      .QueryMode = QueryMode,
      .SetMode = [](auto*, size_t mode) { return TextScreen().SetMode(mode); },
      .SetAttribute =
          [](auto*, size_t attribute) {
            if (attribute >= EFI_WIDE_ATTRIBUTE) return EFI_UNSUPPORTED;
            TextScreen().mode_.Attribute = static_cast<int32_t>(attribute);
            return EFI_SUCCESS;
          },
      .ClearScreen =
          [](auto*) {
            TextScreen().Clear();
            return EFI_SUCCESS;
          },
      .SetCursorPosition = [](auto*, size_t column,
                              size_t row) { return TextScreen().MoveCursor(column, row); },
      .EnableCursor =
          [](auto*, bool visible) {
            TextScreen().mode_.CursorVisible = visible;
            return EFI_SUCCESS;
          },
      .Mode = &mode_,
  };
  mode_.MaxMode = std::size(kModes);
  protocol_.Reset(&protocol_, false);

  const uefi::RaisedTpl arrive_together(TPL_NOTIFY);
  uefi::Install(gST->ConsoleOutHandle, &protocol_);
  gST->ConOut = &protocol_;
}

std::u16string TextConsole::Line(size_t row) const {
  std::u16string line;
  for (size_t column = 0; column < columns_; ++column) {
    if (const char16_t character = At(column, row).character; character != kCovered)
      line += character;
  }
  return line.erase(line.find_last_not_of(u' ') + 1);
}

std::u16string TextConsole::Text() const {
  std::u16string text;
  for (size_t row = 0; row < rows(); ++row) text += Line(row) + u'\n';
  return text;
}

EFI_STATUS TextConsole::SetMode(size_t mode) {
  size_t rows = 0;
  RETURN_IF_ERROR(QueryMode(&protocol_, mode, &columns_, &rows));
  mode_.Mode = static_cast<int32_t>(mode);
  cells_.resize(columns_ * rows);
  Clear();
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::MoveCursor(size_t column, size_t row) {
  if (column >= columns_ || row >= rows()) return EFI_UNSUPPORTED;
  mode_.CursorColumn = static_cast<int32_t>(column);
  mode_.CursorRow = static_cast<int32_t>(row);
  return EFI_SUCCESS;
}

void TextConsole::Clear() {
  cells_.assign(cells_.size(), {u' ', static_cast<uint8_t>(mode_.Attribute)});
  MoveCursor(0, 0);
}

void TextConsole::Put(char16_t character) {
  switch (character) {
    case u'\r': mode_.CursorColumn = 0; break;
    case u'\n': NextRow(); break;
    case u'\b': mode_.CursorColumn = std::max(mode_.CursorColumn - 1, 0); break;
    case WIDE_CHAR: mode_.Attribute |= EFI_WIDE_ATTRIBUTE; break;
    case NARROW_CHAR: mode_.Attribute &= ~EFI_WIDE_ATTRIBUTE; break;
    default:
      PutGlyph(character);
      if (mode_.Attribute & EFI_WIDE_ATTRIBUTE) PutGlyph(kCovered);
  }
}

void TextConsole::PutGlyph(char16_t character) {
  cells_[mode_.CursorRow * columns_ + mode_.CursorColumn] = {character,
                                                             static_cast<uint8_t>(mode_.Attribute)};
  if (static_cast<size_t>(++mode_.CursorColumn) < columns_) return;
  mode_.CursorColumn = 0;
  NextRow();
}

void TextConsole::NextRow() {
  if (static_cast<size_t>(++mode_.CursorRow) < rows()) return;
  --mode_.CursorRow;
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<ptrdiff_t>(columns_));
  cells_.resize(cells_.size() + columns_);
}

}  // namespace sandbox
