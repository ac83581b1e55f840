#pragma once

#include <array>

#include "uefi/base.h"

namespace gui {

class Typeface;
struct Font;

/// The firmware files that make up the font table, in its order.
inline constexpr std::array<EFI_GUID, 3> kGuiFontFiles = {
    "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid,
    "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid,
    "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid,
};

/// Makes the font table of `kGuiFontFiles`. Each file is read from the firmware volumes when it is
/// first needed, since a screen seldom shows them all; a missing or damaged one is left out.
EFI_STATUS LoadGuiFonts();
/// Empties the table and the caches of glyphs.
void ReleaseGuiFonts();

/// The table's typeface for `font` or, while none of the table's files can be read, the built-in
/// one. Null when that cannot be loaded either.
Typeface* FindTypeface(const Font& font);

}  // namespace gui
