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
  std::unique_ptr<Typeface> typeface;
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

}  // namespace

EFI_STATUS LoadGuiFonts() {
  ReleaseGuiFonts();
  for (const EFI_GUID& file : kGuiFontFiles) {
    if (auto typeface = MakeTypeface(uefi::FindFirmwareSection(file))) {
      GuiFontTable().table.push_back({file, std::move(typeface)});
    }
  }
  return EFI_SUCCESS;
}

void ReleaseGuiFonts() { GuiFontTable() = {}; }

Typeface* FindTypeface(const Font& font) {
  auto& [table, builtin] = GuiFontTable();
  for (const FontEntry& entry : table) {
    if (entry.file == font.key) return entry.typeface.get();
  }
  if (!table.empty()) return table.front().typeface.get();

  if (!builtin) builtin = MakeTypeface(ReadPortFile(kBuiltinFontName));
  return builtin->get();
}

}  // namespace gui
