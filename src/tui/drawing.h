#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tui/attribute.h"

// Drawing into the active image. Nothing here marks rows dirty or flushes.
namespace tui {

enum class Alignment : uint8_t { Center = 0, Left = 1, Right = 2 };

/// Draws a text with its colour escapes and wide glyphs. It runs on into the next row and is cut at
/// the screen's last cell.
void DrawString(size_t column, size_t row, std::u16string_view text, uint8_t attribute);

/// Draws a text aligned between two columns.
void DrawAlignedString(size_t left, size_t right, size_t row, Alignment alignment,
                       std::u16string_view text, uint8_t attribute);

/// Draws at most `max_lines` lines of a text wrapped to `width`; single empty lines are left out.
void DrawWrappedText(size_t column, size_t row, size_t width, size_t max_lines,
                     std::u16string_view text, uint8_t attribute);

/// Fills a rectangle with blanks. One that reaches the screen's edge stops a cell short of it.
void ClearScreenRect(size_t column, size_t row, size_t width, size_t height, uint8_t attribute);

/// Frames a rectangle; the cells keep their attributes.
void DrawBox(size_t column, size_t row, size_t width, size_t height);

/// A line across a frame, joined to its sides.
void DrawSeparator(size_t column, size_t row, size_t width);

struct WindowStyle {
  bool frame = false;
  bool shadow = false;
};

void DrawWindow(size_t column, size_t row, size_t width, size_t height, uint8_t attribute,
                WindowStyle style);

}  // namespace tui
