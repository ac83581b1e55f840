#pragma once

// Measuring and rendering text in the firmware's HII font, which the text console uses.

#include <string_view>
#include <vector>

#include "uefi/protocol/graphics_output.h"
#include "uefi/result.h"

namespace engine {

/// GetStringWidth counts this many units for each text cell.
constexpr size_t kWidthUnitsPerCell = 19;

size_t GetStringWidth(std::u16string_view text);

inline size_t GetStringCells(std::u16string_view text) {
  return GetStringWidth(text) / kWidthUnitsPerCell;
}

/// The width of a string in text cells; 0 when there is no such string.
size_t GetHiiStringWidth(EFI_HII_HANDLE handle, uint16_t id);

/// Forgets the glyph widths measured so far.
void FreeGlyphWidths();

struct RenderedString {
  size_t width = 0;
  size_t height = 0;
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels;
};

/// The first line of the text as a bitmap.
uefi::Result<RenderedString> RenderHiiString(std::u16string_view text,
                                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);

}  // namespace engine
