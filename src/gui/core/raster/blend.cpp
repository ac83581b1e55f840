#include "gui/core/raster/blend.h"

#include <pixman.h>

#include <algorithm>
#include <memory>

namespace gui {
namespace {

using PixmanImage =
    std::unique_ptr<pixman_image_t, decltype([](auto* image) { pixman_image_unref(image); })>;

constexpr int kBlurRadius = 10;
constexpr uint32_t kBlurTaps = 2 * kBlurRadius + 1;

PixmanImage Wrap(const Bitmap& bitmap) {
  return PixmanImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap.Width(), bitmap.Height(),
                                              const_cast<Pixel*>(bitmap.Row(0)),
                                              bitmap.Width() * int{sizeof(Pixel)}));
}

PixmanImage Solid(Color color) {
  const auto widen = [](uint8_t channel) { return static_cast<uint16_t>(channel << 8 | channel); };
  const Pixel pixel = Premultiply(color);
  const pixman_color_t wide = {widen(RedOf(pixel)), widen(GreenOf(pixel)), widen(BlueOf(pixel)),
                               widen(AlphaOf(pixel))};
  return PixmanImage(pixman_image_create_solid_fill(&wide));
}

void Combine(pixman_op_t operation, Bitmap& target, const Rect& area, const PixmanImage& source,
             Point origin, uint8_t alpha = kOpaque) {
  const PixmanImage destination = Wrap(target);
  const PixmanImage mask = alpha == kOpaque ? nullptr : Solid(WithAlpha(kBlack, alpha));
  if (!source || !destination) return;
  pixman_image_composite32(operation, source.get(), mask.get(), destination.get(),
                           area.left - origin.x, area.top - origin.y, 0, 0, area.left, area.top,
                           area.Width(), area.Height());
}

Color Unpremultiply(Pixel pixel) {
  const uint32_t alpha = AlphaOf(pixel);
  if (alpha == 0) return kTransparent;
  const auto scale = [alpha](uint32_t channel) {
    return std::min<uint32_t>((channel * kOpaque + alpha / 2) / alpha, kOpaque);
  };
  return Argb(alpha, scale(RedOf(pixel)), scale(GreenOf(pixel)), scale(BlueOf(pixel)));
}

/// The three colour channels in 16 bits each, so that one addition sums all of them.
uint64_t Spread(Pixel pixel) {
  return uint64_t{RedOf(pixel)} << 32 | uint64_t{GreenOf(pixel)} << 16 | BlueOf(pixel);
}

Pixel MeanOfTaps(uint64_t sums) {
  const auto mean = [sums](int shift) { return static_cast<uint16_t>(sums >> shift) / kBlurTaps; };
  return Argb(kOpaque, mean(32), mean(16), mean(0));
}

/// Blurs the rows of `from` into the columns of `to`. Done twice, this blurs both ways.
void BlurAndTranspose(const Bitmap& from, Bitmap& to) {
  const int last = from.Width() - 1;
  for (int y = 0; y < from.Height(); ++y) {
    const Pixel* row = from.Row(y);
    uint64_t sums = 0;
    for (int x = -kBlurRadius; x <= kBlurRadius; ++x) sums += Spread(row[std::clamp(x, 0, last)]);
    for (int x = 0; x <= last; ++x) {
      to.Row(x)[y] = MeanOfTaps(sums);
      sums += Spread(row[std::min(x + kBlurRadius + 1, last)]);
      sums -= Spread(row[std::max(x - kBlurRadius, 0)]);
    }
  }
}

}  // namespace

void FillArea(Bitmap& target, const Rect& area, Color color) {
  Combine(PIXMAN_OP_SRC, target, area, Solid(color), {});
}

void CopyArea(Bitmap& target, const Rect& area, const Bitmap& source, Point origin) {
  Combine(PIXMAN_OP_SRC, target, area, Wrap(source), origin);
}

void BlendColor(Bitmap& target, const Rect& area, Color color, uint8_t alpha) {
  const auto combined_alpha = static_cast<uint8_t>(AlphaOf(color) * alpha / kOpaque);
  Combine(PIXMAN_OP_OVER, target, area, Solid(WithAlpha(color, combined_alpha)), {});
}

void BlendArea(Bitmap& target, const Rect& area, const Bitmap& source, Point origin,
               uint8_t alpha) {
  Combine(PIXMAN_OP_OVER, target, area, Wrap(source), origin, alpha);
}

Color ApplyColorMatrix(const ColorMatrix& matrix, Color color) {
  constexpr size_t kColumns = 5;
  const auto channel = [&](size_t row) {
    const float* m = &matrix[row * kColumns];
    const float value = m[0] * RedOf(color) + m[1] * GreenOf(color) + m[2] * BlueOf(color) +
                        m[3] * AlphaOf(color) + m[4];
    return static_cast<uint32_t>(std::clamp<float>(value + 0.5f, 0, kOpaque));
  };
  return Argb(channel(3), channel(0), channel(1), channel(2));
}

void ApplyColorMatrix(const ColorMatrix& matrix, Bitmap& bitmap) {
  for (Pixel& pixel : bitmap.Pixels()) {
    pixel = Premultiply(ApplyColorMatrix(matrix, Unpremultiply(pixel)));
  }
}

void BoxBlur(Bitmap& bitmap) {
  const Ref<Bitmap> transposed = Bitmap::Create(bitmap.Height(), bitmap.Width());
  if (!transposed) return;
  BlurAndTranspose(bitmap, *transposed);
  BlurAndTranspose(*transposed, bitmap);
}

}  // namespace gui
