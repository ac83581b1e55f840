#pragma once

#include <array>

#include "uefi/base.h"

namespace gui {

class Typeface;
struct Font;

/// The firmware files that make up the font table, in its order.
inline constexpr std::array<EFI_GUID, 3> kGuiFontFiles = {{
    {0x10131007, 0x9EDD, 0x469F, {0xA0, 0x7A, 0x6D, 0x87, 0x5C, 0x1F, 0xF8, 0x5F}},
    {0x5C617E2E, 0xB148, 0x41C2, {0xA6, 0xBA, 0x88, 0x6B, 0xC6, 0xA0, 0x94, 0x20}},
    {0xF1D5B606, 0xABF8, 0x4DD1, {0x93, 0xF3, 0x16, 0x5E, 0xFB, 0x07, 0xC8, 0xA1}},
}};

/// Fills `GuiFontTable` from the firmware volumes. A missing or damaged file is left out.
EFI_STATUS LoadGuiFonts();
/// Empties the table and the caches of glyphs.
void ReleaseGuiFonts();

/// The table's typeface for `font` or, while the table is empty, the built-in one. Null when that
/// cannot be loaded either.
Typeface* FindTypeface(const Font& font);

}  // namespace gui
