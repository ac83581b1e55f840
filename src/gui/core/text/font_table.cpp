#include "gui/core/text/font_table.h"

#include <memory>
#include <optional>
#include <vector>

#include "gui/core/picture/port_file.h"
#include "gui/core/text/typeface.h"
#include "uefi/firmware_volume.h"

namespace gui {
namespace {

constexpr std::string_view kBuiltinFontName = "DroidSans.ttf";

struct FontEntry {
  EFI_GUID file;
  /// None until the file is first needed; null when it is missing or damaged.
  std::optional<std::shared_ptr<Typeface>> typeface;
};

struct Fonts {
  std::vector<FontEntry> table;
  /// None until it is first needed.
  std::optional<std::unique_ptr<Typeface>> builtin;
};

Fonts& GuiFontTable() {
  static auto& fonts = *new Fonts;
  return fonts;
}

std::unique_ptr<Typeface> MakeTypeface(uefi::Result<uefi::PoolBuffer> file) {
  return file ? Typeface::Create(*std::move(file)) : nullptr;
}

/// The table's files often hold the same font, and then they share one typeface and its glyphs.
std::shared_ptr<Typeface> MakeSharedTypeface(uefi::Result<uefi::PoolBuffer> file) {
  if (!file) return nullptr;
  for (const FontEntry& entry : GuiFontTable().table) {
    if (entry.typeface && *entry.typeface && (*entry.typeface)->IsMadeFrom(*file))
      return *entry.typeface;
  }
  return Typeface::Create(*std::move(file));
}

Typeface* Open(FontEntry& entry) {
  if (!entry.typeface) entry.typeface = MakeSharedTypeface(uefi::FindFirmwareSection(entry.file));
  return entry.typeface->get();
}

}  // namespace

EFI_STATUS LoadGuiFonts() {
  ReleaseGuiFonts();
  for (const EFI_GUID& file : kGuiFontFiles) GuiFontTable().table.push_back({file, std::nullopt});
  return EFI_SUCCESS;
}

void ReleaseGuiFonts() { GuiFontTable() = {}; }

Typeface* FindTypeface(const Font& font) {
  auto& [table, builtin] = GuiFontTable();
  for (FontEntry& entry : table) {
    if (entry.file != font.key) continue;
    if (Typeface* typeface = Open(entry)) return typeface;
    break;
  }
  // An unknown font, or one that cannot be read, gives way to the first that can.
  for (FontEntry& entry : table) {
    if (Typeface* typeface = Open(entry)) return typeface;
  }

  if (!builtin) builtin = MakeTypeface(ReadPortFile(kBuiltinFontName));
  return builtin->get();
}

}  // namespace gui
