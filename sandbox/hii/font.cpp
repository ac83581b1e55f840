// The system font. Every glyph is a block: narrow for the alphabets, wide for East Asian scripts.

#include <algorithm>

#include "sandbox/services.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_font.h"

namespace sandbox {
namespace {

using Self = EFI_HII_FONT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

// The CJK blocks of Unicode begin here; every character from this one on counts as wide.
constexpr char16_t kFirstWideCharacter = 0x2E80;
constexpr Pixel kSystemForeground{0x98, 0x98, 0x98, 0};

size_t GlyphWidth(char16_t character) {
  return EFI_GLYPH_WIDTH * (character >= kFirstWideCharacter ? 2 : 1);
}

size_t TextWidth(std::u16string_view text) {
  size_t width = 0;
  for (const char16_t character : text) width += GlyphWidth(character);
  return width;
}

// Gives the pixels row by row, each row TextWidth(text) long. Without a font the text is grey on
// black.
std::vector<Pixel> Render(std::u16string_view text, const EFI_FONT_DISPLAY_INFO* font) {
  const Pixel ink = font != nullptr ? font->ForegroundColor : kSystemForeground;
  const Pixel paper = font != nullptr ? font->BackgroundColor : Pixel{};
  std::vector<Pixel> pixels;
  for (size_t y = 0; y < EFI_GLYPH_HEIGHT; ++y) {
    for (const char16_t character : text) {
      // The top row and the last column of each glyph stay paper, so neighbouring blocks do not
      // run together. A narrow glyph 8 pixels wide has 7 of ink and 1 of paper.
      const bool blank = character == u' ' || y == 0;
      pixels.insert(pixels.end(), GlyphWidth(character) - 1, blank ? paper : ink);
      pixels.push_back(paper);
    }
  }
  return pixels;
}

EFI_IMAGE_OUTPUT* NewImage(std::u16string_view text, const EFI_FONT_DISPLAY_INFO* font) {
  // The pixels and the image that points to them are separate pool allocations, and both pass to
  // the caller.
  const EFI_IMAGE_OUTPUT image{
      static_cast<uint16_t>(TextWidth(text)), EFI_GLYPH_HEIGHT, {CopyToPool(Render(text, font))}};
  return CopyToPool(std::vector{image});
}

EFI_STATUS StringToImage(Self*, uint32_t flags, const char16_t* text,
                         const EFI_FONT_DISPLAY_INFO* font, EFI_IMAGE_OUTPUT** image, size_t x,
                         size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count, size_t*) {
  if (text == nullptr || image == nullptr) return EFI_INVALID_PARAMETER;
  const size_t width = TextWidth(text);
  // Text is never wrapped, so one row describes all of it.
  if (rows != nullptr)
    *rows = CopyToPool(std::vector<EFI_HII_ROW_INFO>{
        {0, std::u16string_view(text).size(), EFI_GLYPH_HEIGHT, width, 0}});
  if (row_count != nullptr) *row_count = 1;
  // A new image is made to the size of the text; position and flags play no part.
  if (*image == nullptr) {
    *image = NewImage(text, font);
    return EFI_SUCCESS;
  }

  const EFI_IMAGE_OUTPUT& target = **image;
  // Nothing would be visible. Returning here also keeps the subtractions below from wrapping.
  if (x >= target.Width || y >= target.Height || width == 0) return EFI_SUCCESS;
  std::vector<Pixel> pixels = Render(text, font);
  // Cuts off what runs over the edge: text 16 wide at x = 12 in an image 20 wide shows 8 columns.
  const size_t shown_width = std::min(width, target.Width - x);
  const size_t shown_height = std::min(EFI_GLYPH_HEIGHT, target.Height - y);
  if (flags & EFI_HII_DIRECT_TO_SCREEN) {
    // The last argument is the length of a full source row in bytes, since clipped rows still lie
    // `width` pixels apart.
    return target.Image.Screen->Blt(target.Image.Screen, pixels.data(), EfiBltBufferToVideo, 0, 0,
                                    x, y, shown_width, shown_height, width * sizeof(Pixel));
  }
  for (size_t row = 0; row < shown_height; ++row) {
    // Source rows are `width` apart, target rows `target.Width`.
    std::copy_n(&pixels[row * width], shown_width,
                &target.Image.Bitmap[(y + row) * target.Width + x]);
  }
  return EFI_SUCCESS;
}

EFI_STATUS GetGlyph(Self*, char16_t character, const EFI_FONT_DISPLAY_INFO* font,
                    EFI_IMAGE_OUTPUT** image, size_t* baseline) {
  // Unlike StringToImage, this does not draw into an existing image.
  if (image == nullptr || *image != nullptr) return EFI_INVALID_PARAMETER;
  *image = NewImage({&character, 1}, font);
  if (baseline != nullptr) *baseline = 0;
  return EFI_SUCCESS;
}

}  // namespace

void InstallHiiFont() {
  static Self font{StringToImage, nullptr, GetGlyph, nullptr};
  uefi::Publish(&font);

  static EFI_HII_IMAGE_PROTOCOL images{};
  // The image protocol can be found, but it holds no images.
  images.GetImage = [](auto*, EFI_HII_HANDLE, EFI_IMAGE_ID, EFI_IMAGE_INPUT*) {
    return EFI_NOT_FOUND;
  };
  uefi::Publish(&images);
}

}  // namespace sandbox
