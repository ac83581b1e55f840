#include "tui/screen.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "tui/row_writer.h"
#include "tui/text.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/graphics_output.h"
#include "uefi/protocol/simple_text_output.h"

namespace tui {
namespace {

constexpr size_t kNoRow = std::numeric_limits<size_t>::max();

constinit ScreenBuffer active{};
constinit ScreenBuffer shadow{};
constinit size_t DirtyFirstRow = kNoRow;
constinit size_t DirtyLastRow = 0;

void Blank(ScreenBuffer& image) {
  image.attribute.fill(kGreyOnBlack);
  image.character.fill(u' ');
}

/// The mode of the screen's size; one past the last, which the console refuses, when it has none.
size_t FindTextMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console) {
  const auto count = static_cast<size_t>(console.Mode->MaxMode);
  for (size_t mode = 0; mode < count; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    if (EFI_ERROR(console.QueryMode(&console, mode, &columns, &rows))) continue;
    if (columns == ScreenColumns && rows == ScreenRows) return mode;
  }
  return count;
}

}  // namespace

ScreenBuffer& ActiveScreen() { return active; }
const ScreenBuffer& ShadowScreen() { return shadow; }

void AllocateScreenBuffers() {
  InvalidateShadow();
  ClearScreenBuffer();
}

void ClearScreenBuffer() { Blank(active); }

void ClearConsole() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return;
  console->EnableCursor(console, false);
  console->SetAttribute(console, kGreyOnBlack);
  console->ClearScreen(console);
  Blank(shadow);
}

void ClearTextScreen() {
  ClearScreenBuffer();
  ClearConsole();
  MarkAllRowsDirty();
}

void InvalidateShadow() {
  shadow.attribute.fill(0);
  shadow.character.fill(0);
}

std::unique_ptr<ScreenBuffer> SaveScreenBuffer() {
  return std::unique_ptr<ScreenBuffer>(new (std::nothrow) ScreenBuffer(active));
}

void RestoreScreenBuffer(std::unique_ptr<ScreenBuffer> saved) {
  if (!saved) return;
  active = *saved;
  InvalidateShadow();
  MarkAllRowsDirty();
  FlushScreenBuffer();
}

void MarkDirtyRows(size_t first, size_t last) {
  DirtyFirstRow = std::min({DirtyFirstRow, first, last});
  DirtyLastRow = std::max({DirtyLastRow, first, last});
}

void MarkAllRowsDirty() { MarkDirtyRows(0, ScreenRows - 1); }

void FlushScreenBuffer() {
  if (!gST->ConOut || DirtyFirstRow >= ScreenRows) return;
  const size_t first = DirtyFirstRow;
  const size_t last = std::min(DirtyLastRow, ScreenRows - 1);

  // Without a line buffer the rows go out a cell at a time, and stay dirty for the next flush.
  auto line = uefi::PoolBuffer::AllocateToOverwrite((ScreenColumns + 1) * sizeof(char16_t));
  if (!line) return WriteScreenCellByCell(first, last);
  DirtyFirstRow = kNoRow;
  DirtyLastRow = 0;

  RowWriter writer(*gST->ConOut, active, shadow,
                   {reinterpret_cast<char16_t*>(line->data()), ScreenColumns + 1});
  for (size_t row = first; row <= last; ++row) writer.WriteRow(row);

  const size_t begin = CellIndex(0, first);
  const size_t count = CellIndex(0, last + 1) - begin;
  std::copy_n(&active.attribute[begin], count, &shadow.attribute[begin]);
  std::copy_n(&active.character[begin], count, &shadow.character[begin]);
}

void WriteScreenCellByCell(size_t first_row, size_t last_row) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console || first_row >= ScreenRows) return;
  last_row = std::min(last_row, ScreenRows - 1);
  console->SetCursorPosition(console, 0, first_row);
  // Writing the bottom-right cell would scroll the console.
  const size_t end = std::min(CellIndex(0, last_row + 1), CellIndex(0, ScreenRows) - 1);
  std::optional<uint8_t> attribute;
  for (size_t cell = CellIndex(0, first_row); cell < end;
       cell += IsWideGlyph(active.character[cell]) ? 2 : 1) {
    if (attribute != active.attribute[cell]) {
      attribute = active.attribute[cell];
      console->SetAttribute(console, *attribute);
    }
    const char16_t text[] = {active.character[cell], 0};
    console->OutputString(console, text);
  }
}

EFI_STATUS SetTextModeForScreen() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  if (!console) return EFI_SUCCESS;
  console->Reset(console, false);
  Blank(shadow);
  if (!EFI_ERROR(console->SetMode(console, FindTextMode(*console)))) return EFI_SUCCESS;
  ScreenRows = kFallbackRows;
  ScreenColumns = kFallbackColumns;
  return console->SetMode(console, 0);
}

void ClearGraphicsScreen() {
  auto* gop = uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!gop) return;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  const auto& mode = *gop->Mode->Info;
  gop->Blt(gop, &black, EfiBltVideoFill, 0, 0, 0, 0, mode.HorizontalResolution,
           mode.VerticalResolution, 0);
}

}  // namespace tui
