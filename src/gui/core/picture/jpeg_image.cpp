#include "gui/core/picture/jpeg_image.h"

#include <algorithm>

#include "post/picture/jpeg.h"
#include "uefi/pool.h"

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

bool JpegImageDecoder::onDecode(uefi::ByteView stream, Image& bitmap, int max_side) const {
  constexpr size_t kMcuSide = 16;
  constexpr size_t kBytesPerPixel = 3;
  const auto size = post::JpegSize(stream);
  if (!size) return false;
  const auto [width, height] = *size;
  if (width == 0 || height == 0 || width > static_cast<uint32_t>(max_side) ||
      height > static_cast<uint32_t>(max_side)) {
    return false;
  }
  // Rows of whole blocks, as the decoder writes them.
  const auto row_length = static_cast<uint32_t>(uefi::AlignUp(width, kMcuSide));
  const auto rows = static_cast<uint32_t>(uefi::AlignUp(height, kMcuSide));
  const auto rgb = uefi::PoolBuffer::Allocate(size_t{row_length} * rows * kBytesPerPixel);
  if (!rgb || !post::DecodeJpegToRgb(stream, rgb->bytes(), row_length, rows)) return false;

  const ScaledBitmapSampler sampler(static_cast<int>(width), static_cast<int>(height), sample_size);
  const Ref<Bitmap> sampled = Bitmap::Create(sampler.scaled_width, sampler.scaled_height);
  if (!sampled) return false;
  for (int y = 0; y < sampler.scaled_height; ++y) {
    const size_t source_row = static_cast<size_t>(sampler.first_y + y * sampler.step_y);
    const uint8_t* source = rgb->data() + source_row * row_length * kBytesPerPixel;
    Pixel* row = sampled->Row(y);
    for (int x = 0; x < sampler.scaled_width; ++x) {
      const uint8_t* pixel =
          source + static_cast<size_t>(sampler.first_x + x * sampler.step_x) * kBytesPerPixel;
      row[x] = Argb(kOpaque, pixel[0], pixel[1], pixel[2]);
    }
  }
  bitmap = sampled;
  return true;
}

}  // namespace gui
