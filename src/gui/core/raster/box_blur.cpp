#include "gui/core/raster/box_blur.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>

namespace gui {
namespace {

constexpr int kTaps = 2 * kBoxBlurRadius + 1;
/// Every sum of 21 channel values is below this.
constexpr int kSumLimit = kTaps * 256;

/// Dividing by the number of taps, without a division.
constexpr auto kDivideByTaps = [] {
  std::array<uint8_t, kSumLimit> table = {};
  for (int sum = 0; sum < kSumLimit; ++sum) table[sum] = static_cast<uint8_t>(sum / kTaps);
  return table;
}();

/// The three colour channels in 16 bits each, so that one addition sums all of them. The sums
/// stay below 2^16, so no lane overflows into the next.
uint64_t Spread(Pixel pixel) {
  return uint64_t{RedOf(pixel)} << 32 | uint64_t{GreenOf(pixel)} << 16 | BlueOf(pixel);
}

Pixel MeanOfTaps(uint64_t sums) {
  const auto mean = [sums](int shift) { return kDivideByTaps[(sums >> shift) & 0xFFFF]; };
  return Argb(kOpaque, mean(32), mean(16), mean(0));
}

/// The pixels that enter and leave the window as it slides one step along a line.
struct Window {
  std::unique_ptr<int[]> entering;
  std::unique_ptr<int[]> leaving;
};

bool Prepare(Window& window, int length) {
  window.entering.reset(new (std::nothrow) int[length]);
  window.leaving.reset(new (std::nothrow) int[length]);
  if (!window.entering || !window.leaving) return false;
  for (int i = 0; i < length; ++i) {
    window.entering[i] = std::min(i + kBoxBlurRadius + 1, length - 1);
    window.leaving[i] = std::max(i - kBoxBlurRadius, 0);
  }
  return true;
}

/// Lines blurred side by side, so that their results fill whole cache lines of the target.
constexpr int kLinesAtOnce = 16;

/// Blurs the `lines` lines of `length` pixels of `from` along the lines, and writes them as the
/// columns of `to`. Done twice, this blurs both ways and turns the picture back.
void BlurAndTranspose(const Pixel* from, int length, int lines, const Window& window, Pixel* to) {
  const int last = length - 1;
  for (int first = 0; first < lines; first += kLinesAtOnce) {
    const int count = std::min(kLinesAtOnce, lines - first);
    const Pixel* pixels[kLinesAtOnce];
    uint64_t sums[kLinesAtOnce] = {};
    for (int line = 0; line < count; ++line) {
      pixels[line] = from + static_cast<size_t>(first + line) * length;
      for (int i = -kBoxBlurRadius; i <= kBoxBlurRadius; ++i) {
        sums[line] += Spread(pixels[line][std::clamp(i, 0, last)]);
      }
    }
    Pixel* column = to + first;
    for (int i = 0; i < length; ++i, column += lines) {
      const int entering = window.entering[i];
      const int leaving = window.leaving[i];
      for (int line = 0; line < count; ++line) {
        column[line] = MeanOfTaps(sums[line]);
        sums[line] += Spread(pixels[line][entering]) - Spread(pixels[line][leaving]);
      }
    }
  }
}

}  // namespace

void BoxBlur(std::span<Pixel> pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels.size() < count) return;

  Window across;
  Window down;
  const std::unique_ptr<Pixel[]> turned(new (std::nothrow) Pixel[count]);
  if (!turned || !Prepare(across, width) || !Prepare(down, height)) return;
  BlurAndTranspose(pixels.data(), width, height, across, turned.get());
  BlurAndTranspose(turned.get(), height, width, down, pixels.data());
}

}  // namespace gui
