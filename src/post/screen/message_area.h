#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tui/screen.h"

namespace post {

/// The part of the text screen through which the POST messages scroll. Until it is placed, they
/// only gather in the active image.
class PostMessageArea {
 public:
  struct Cursor {
    size_t column = 0;
    size_t row = 0;
  };

  /// Makes the area as large as the smallest console.
  void Reset();

  /// Adds a message on lines of its own.
  void WriteLine(std::u16string_view text);
  /// Writes at the cursor, up to the screen's edge.
  void WriteAtCursor(std::u16string_view text);

  /// Keeps the messages readable after the screen's rows have narrowed from `old_columns` cells
  /// to `new_columns`.
  void Reflow(size_t new_columns, size_t old_columns);

  /// Moves the area's rows up by one. The row at the bottom limit is left blank in its colours.
  void Scroll() const { Scroll(bottom_limit_); }

  /// Shows the messages. The first call moves them down to `first_row`, dropping the oldest of
  /// those that no longer fit.
  void Place(size_t first_row);

  Cursor cursor;
  uint8_t attribute = tui::kKeepAttribute;

 private:
  enum class Bounds { Area, Screen };

  void Draw(std::u16string_view text, Bounds bounds);
  /// Moves the rows down to `last_row` up by one; the top row is lost.
  void Scroll(size_t last_row) const;
  void Show() const;

  size_t top_row_ = 0;
  /// The last row that a message may start on.
  size_t bottom_limit_ = tui::kMaxRows - 1;
  size_t right_limit_ = tui::kMaxColumns;
  /// The last row of the latest message, which may lie below the bottom limit.
  size_t last_written_row_ = 0;
  bool placed_ = false;
};

inline constinit PostMessageArea message_area;

// The message area's own operations, on the active screen image and without a flush unless said.

/// Shows a text: on lines of its own within the area when `message_line` is set, else at the
/// cursor, up to the screen's edge.
inline EFI_STATUS DisplayPostMessage(std::u16string_view text, bool message_line) {
  if (message_line) {
    message_area.WriteLine(text);
  } else {
    message_area.WriteAtCursor(text);
  }
  return EFI_SUCCESS;
}
inline void ScrollPostArea() { message_area.Scroll(); }
inline void ReflowPostArea(size_t new_columns, size_t old_columns) {
  message_area.Reflow(new_columns, old_columns);
}
/// Also shows the messages.
inline void PlacePostArea(size_t first_row) { message_area.Place(first_row); }

}  // namespace post
