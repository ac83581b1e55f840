#include "gui/core/picture/decode_image.h"

#include <png.h>

#include "gui/core/picture/bmp_image.h"
#include "gui/core/picture/jpeg_image.h"
#include "post/picture/bmp.h"
#include "post/picture/jpeg.h"
#include "uefi/scope.h"

namespace gui {
namespace {

constexpr int kMaxPictureSide = 4096;

Ref<Bitmap> CreateIfPlausible(size_t width, size_t height) {
  constexpr auto kMaxSide = static_cast<size_t>(kMaxPictureSide);
  if (width > kMaxSide || height > kMaxSide) return nullptr;
  return Bitmap::Create(static_cast<int>(width), static_cast<int>(height));
}

Image DecodePng(uefi::ByteView file) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  const uefi::ScopeExit release([&png] { png_image_free(&png); });
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return nullptr;

  const Ref<Bitmap> bitmap = CreateIfPlausible(png.width, png.height);
  png.format = PNG_FORMAT_BGRA;
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  if (!bitmap || !png_image_finish_read(&png, nullptr, bitmap->Row(0), 0, nullptr)) return nullptr;
  for (Pixel& pixel : bitmap->Pixels()) {
    if (AlphaOf(pixel) != kOpaque) pixel = Premultiply(pixel);
  }
  return bitmap;
}

}  // namespace

Image DecodeImage(uefi::ByteView file) {
  if (post::IsBmp(file)) return DecodeBmpImage(file, kMaxPictureSide);
  if (post::IsJpeg(file)) {
    Image picture;
    return JpegImageDecoder().onDecode(file, picture, kMaxPictureSide) ? picture : nullptr;
  }
  return DecodePng(file);
}

}  // namespace gui
