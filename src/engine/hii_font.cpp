#include "engine/hii_font.h"

#include <algorithm>

#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "uefi/pool.h"

namespace engine {
namespace {

constexpr size_t kCharacterCount = 0x10000;

/// In pixels, by character; 0 for not yet known.
std::vector<uint8_t> glyph_widths;

/// An image that the font allocated.
class FontImage {
 public:
  ~FontImage() {
    if (image_) uefi::PoolPtr bitmap(image_->Image.Bitmap);
  }
  EFI_IMAGE_OUTPUT** out() { return image_.out(); }
  const EFI_IMAGE_OUTPUT* get() const { return image_.get(); }

 private:
  uefi::PoolPtr<EFI_IMAGE_OUTPUT> image_;
};

/// A character that the font lacks is as wide as a blank. Nothing when the font fails.
std::optional<size_t> GlyphWidth(char16_t character) {
  glyph_widths.resize(kCharacterCount);
  if (glyph_widths[character] != 0) return glyph_widths[character];

  FontImage glyph;
  if (EFI_ERROR(Hii.font->GetGlyph(Hii.font, character, nullptr, glyph.out(), nullptr))) {
    return std::nullopt;
  }
  if (!glyph.get()) return character == u' ' ? std::nullopt : GlyphWidth(u' ');
  return glyph_widths[character] = static_cast<uint8_t>(glyph.get()->Width);
}

}  // namespace

size_t GetStringWidth(std::u16string_view text) {
  if (EFI_ERROR(LocateHiiProtocols())) return 0;
  size_t pixels = 0;
  for (char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / EFI_GLYPH_WIDTH * kWidthUnitsPerCell;
}

size_t GetHiiStringWidth(EFI_HII_HANDLE handle, uint16_t id) {
  return GetStringCells(HiiText(handle, id));
}

void FreeGlyphWidths() { glyph_widths = std::vector<uint8_t>(); }

uefi::Result<RenderedString> RenderHiiString(std::u16string_view text,
                                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                             EFI_GRAPHICS_OUTPUT_BLT_PIXEL background) {
  if (const EFI_STATUS status = LocateHiiProtocols(); EFI_ERROR(status)) return uefi::Error{status};
  const std::u16string terminated(text);
  const EFI_FONT_DISPLAY_INFO colors = {foreground, background, 0, {}};
  const auto render = [&](EFI_IMAGE_OUTPUT** image, EFI_HII_ROW_INFO** rows, size_t* row_count) {
    return Hii.font->StringToImage(Hii.font, EFI_HII_OUT_FLAG_WRAP, terminated.c_str(), &colors,
                                   image, 0, 0, rows, row_count, nullptr);
  };

  // The first pass only measures: the font draws into an image as large as a screen.
  FontImage trial;
  uefi::PoolPtr<EFI_HII_ROW_INFO> rows;
  size_t row_count = 0;
  EFI_STATUS status = render(trial.out(), rows.out(), &row_count);
  if (EFI_ERROR(status)) return uefi::Error{status};
  if (!rows || row_count == 0 || rows->LineWidth == 0) return uefi::Error{EFI_NOT_FOUND};

  RenderedString line = {rows->LineWidth, rows->LineHeight, {}};
  line.pixels.resize(line.width * line.height, background);
  EFI_IMAGE_OUTPUT target = {
      static_cast<uint16_t>(line.width), static_cast<uint16_t>(line.height), {line.pixels.data()}};
  EFI_IMAGE_OUTPUT* image = &target;
  status = render(&image, nullptr, nullptr);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return line;
}

}  // namespace engine
