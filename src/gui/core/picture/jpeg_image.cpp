#include "gui/core/picture/jpeg_image.h"

#include <algorithm>

#include "post/picture/jpeg.h"

namespace gui {

ScaledBitmapSampler::ScaledBitmapSampler(int width, int height, int sample_size)
    : scaled_width(width), scaled_height(height) {
  if (sample_size <= 1 || width <= 0 || height <= 0) return;
  step_x = std::min(sample_size, width);
  step_y = std::min(sample_size, height);
  scaled_width = width / step_x;
  scaled_height = height / step_y;
  first_x = step_x / 2;
  first_y = step_y / 2;
}

Image JpegImageDecoder::Decode(uefi::ByteView file, int max_side) const {
  const auto picture = post::DecodeJpegToRgb(file);
  if (!picture) return nullptr;
  const auto width = static_cast<int>(picture->width);
  const auto height = static_cast<int>(picture->height);
  if (width > max_side || height > max_side) return nullptr;
  const ScaledBitmapSampler sampler(width, height, sample_size);
  const Ref<Bitmap> bitmap = Bitmap::Create(sampler.scaled_width, sampler.scaled_height);
  if (!bitmap) return nullptr;
  for (int y = 0; y < sampler.scaled_height; ++y) {
    const auto source = picture->Row(static_cast<size_t>(sampler.first_y + y * sampler.step_y));
    Pixel* row = bitmap->Row(y);
    for (int x = 0; x < sampler.scaled_width; ++x) {
      const auto& pixel = source[static_cast<size_t>(sampler.first_x + x * sampler.step_x)];
      row[x] = Argb(kOpaque, pixel.Red, pixel.Green, pixel.Blue);
    }
  }
  return bitmap;
}

}  // namespace gui
