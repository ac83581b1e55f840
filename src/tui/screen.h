#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tui/attribute.h"
#include "uefi/base.h"

// The text screen. Drawing goes into the active image; a flush sends the console what differs from
// the shadow, the image of what it already shows.
namespace tui {

inline constexpr size_t kMaxRows = 31;
inline constexpr size_t kMaxColumns = 100;
/// The screen's size when the console cannot give the wanted one.
inline constexpr size_t kFallbackRows = 24;
inline constexpr size_t kFallbackColumns = 80;

/// The size of the text screen. Whoever changes it calls `SetTextModeForScreen`.
inline constinit size_t ScreenRows = kMaxRows;
inline constinit size_t ScreenColumns = kMaxColumns;

/// An image of the screen. A wide glyph stands in the first of its two cells.
struct ScreenBuffer {
  static constexpr size_t kCells = kMaxRows * kMaxColumns;

  std::array<uint8_t, kCells> attribute;
  std::array<char16_t, kCells> character;
};

inline size_t CellIndex(size_t column, size_t row) { return row * ScreenColumns + column; }

/// What the screen should show. Copy it and assign it back to undo drawing without a flush.
ScreenBuffer& ActiveScreen();
/// What the console shows.
const ScreenBuffer& ShadowScreen();

/// Starts over with a blank active image and a console of unknown content.
void AllocateScreenBuffers();

/// Blanks the active image; nothing becomes dirty.
void ClearScreenBuffer();
/// Blanks the console; the active image stays, to be flushed again.
void ClearConsole();
/// Both of the above.
void ClearTextScreen();
/// For when somebody else has drawn on the console: the next flush rewrites its rows whole.
void InvalidateShadow();

/// A copy of the active image; null when out of memory.
std::unique_ptr<ScreenBuffer> SaveScreenBuffer();
/// Shows a saved copy again, rewriting every cell. Null is ignored.
void RestoreScreenBuffer(std::unique_ptr<ScreenBuffer> saved);

/// Drawing marks nothing by itself: the drawer marks its rows and then flushes.
void MarkDirtyRows(size_t first, size_t last);
void MarkAllRowsDirty();
void FlushScreenBuffer();
/// Sends the rows to the console one glyph after another, whatever it shows. The flush falls back
/// on it when it is short of memory.
void WriteScreenCellByCell(size_t first_row, size_t last_row);

/// Selects the console mode of the screen's size, or else mode 0 and the fallback size.
EFI_STATUS SetTextModeForScreen();

/// Paints the whole graphics screen black.
void ClearGraphicsScreen();

}  // namespace tui
