/*
 * Holds the coverage of shapes as bytes and softens it for blurred shapes. Blurring copies the
 * shape into a larger mask, runs box blurs over a second copy, along the rows and then the
 * columns, and last merges the sharp and the blurred copy pixel by pixel as the blur style asks.
 */
#include "gui/core/raster/mask.h"

#include <algorithm>

namespace gui {
namespace {

/// The raster library wants rows that start on a 32-bit boundary.
constexpr int kRowAlignment = 4;
constexpr int kFullCoverage = 255;
/// Three box blurs in a row come close to a Gaussian one.
constexpr int kBlurPasses = 3;

/// Replaces each of `count` values, which lie `step` apart, by the mean of its neighbourhood.
void BlurLine(uint8_t* values, int count, int step, int radius, uint8_t* scratch) {
  // The means are written over the values, so the sums must read from a copy.
  for (int i = 0; i < count; ++i) scratch[i] = values[i * step];
  const int taps = 2 * radius + 1;
  int sum = 0;
  for (int i = 0; i < std::min(radius, count); ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    if (i + radius < count) sum += scratch[i + radius];
    // Values past either end count as zero, as the divisor stays the same there. Adding `radius`
    // rounds to nearest: with radius 1, 0 255 0 becomes 85 85 85.
    values[i * step] = static_cast<uint8_t>((sum + radius) / taps);
    if (i >= radius) sum -= scratch[i - radius];
  }
}

int Combine(BlurStyle style, int sharp, int blurred) {
  // At most 255 - `sharp`, so the sum for Solid still fits a byte.
  const int outside = blurred * (kFullCoverage - sharp) / kFullCoverage;
  switch (style) {
    case BlurStyle::Solid: return sharp + outside;
    case BlurStyle::Outer: return outside;
    case BlurStyle::Inner: return blurred * sharp / kFullCoverage;
    default: return blurred;
  }
}

}  // namespace

Mask::Mask(const Rect& bounds)
    : bounds_(bounds),
      stride_((bounds.Width() + kRowAlignment - 1) / kRowAlignment * kRowAlignment),
      coverage_(static_cast<size_t>(stride_) * static_cast<size_t>(bounds.Height())) {}

void Mask::Add(const Mask& shape, Point offset) {
  if (shape.bounds_.IsEmpty()) return;
  // From here on in coordinates of this mask; nothing is clipped.
  const Rect place = shape.bounds_.Moved(offset.x - bounds_.left, offset.y - bounds_.top);
  const int width = place.Width();
  for (int y = 0; y < place.Height(); ++y) {
    const uint8_t* from = shape.Row(y);
    uint8_t* to = Row(place.top + y) + place.left;
    for (int x = 0; x < width; ++x) {
      const int sum = to[x] + from[x];
      to[x] = static_cast<uint8_t>(sum < kFullCoverage ? sum : kFullCoverage);
    }
  }
}

Mask Mask::Blurred(const Blur& blur) const {
  Mask sharp(bounds_.Grown(blur.radius));
  sharp.Add(*this, {});
  Mask result = sharp;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    // The three radii add up to the whole one, 10 giving 3, 3 and 4, so the blur just reaches the
    // edge of the grown bounds.
    result.BoxBlurBothWays((blur.radius + pass) / kBlurPasses);
  }
  std::transform(sharp.coverage_.begin(), sharp.coverage_.end(), result.coverage_.begin(),
                 result.coverage_.begin(),
                 [&](int before, int after) { return Combine(blur.style, before, after); });
  return result;
}

void Mask::BoxBlurBothWays(int radius) {
  if (radius == 0) return;
  const int width = bounds_.Width();
  const int height = bounds_.Height();
  std::vector<uint8_t> scratch(static_cast<size_t>(std::max(width, height)));
  for (int y = 0; y < height; ++y) BlurLine(Row(y), width, 1, radius, scratch.data());
  for (int x = 0; x < width; ++x) BlurLine(Row(0) + x, height, stride_, radius, scratch.data());
}

}  // namespace gui
