#include "gui/core/raster/box_blur.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>

#include <emmintrin.h>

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

/// Lines blurred side by side, so that their results fill half a cache line of the target; with
/// more, their sums no longer fit in the registers.
constexpr int kLinesAtOnce = 8;

/// 65536 / 21 rounded up: for every sum of 21 channel values, the high half of the product is the
/// sum divided by 21, rounded down.
constexpr int16_t kReciprocalOfTaps = 3121;
static_assert([] {
  for (int sum = 0; sum < kSumLimit; ++sum) {
    if ((sum * kReciprocalOfTaps) >> 16 != sum / kTaps) return false;
  }
  return true;
}());

/// The channels of a pixel of each of two lines, in 16 bits each.
__m128i Widen(Pixel first, Pixel second) {
  const __m128i both = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                          _mm_cvtsi32_si128(static_cast<int>(second)));
  return _mm_unpacklo_epi8(both, _mm_setzero_si128());
}

/// Eight lines at a time, two to an SSE2 register: the same sums and means as the one-line code.
void BlurEightLines(const Pixel* const pixels[kLinesAtOnce], int length, const Window& window,
                    Pixel* column, int stride) {
  constexpr int kPairs = kLinesAtOnce / 2;
  const int last = length - 1;
  __m128i sums[kPairs];
  for (int pair = 0; pair < kPairs; ++pair) {
    const Pixel* first = pixels[2 * pair];
    const Pixel* second = pixels[2 * pair + 1];
    sums[pair] = _mm_setzero_si128();
    for (int i = -kBoxBlurRadius; i <= kBoxBlurRadius; ++i) {
      const int at = std::clamp(i, 0, last);
      sums[pair] = _mm_add_epi16(sums[pair], Widen(first[at], second[at]));
    }
  }
  const __m128i reciprocal = _mm_set1_epi16(kReciprocalOfTaps);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(Argb(kOpaque, 0, 0, 0)));
  for (int i = 0; i < length; ++i, column += stride) {
    const int in = window.entering[i];
    const int out = window.leaving[i];
    for (int pair = 0; pair < kPairs; pair += 2) {
      const __m128i means = _mm_packus_epi16(_mm_mulhi_epu16(sums[pair], reciprocal),
                                             _mm_mulhi_epu16(sums[pair + 1], reciprocal));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(column + 2 * pair), _mm_or_si128(means, opaque));
    }
    for (int pair = 0; pair < kPairs; ++pair) {
      const Pixel* first = pixels[2 * pair];
      const Pixel* second = pixels[2 * pair + 1];
      sums[pair] = _mm_sub_epi16(_mm_add_epi16(sums[pair], Widen(first[in], second[in])),
                                 Widen(first[out], second[out]));
    }
  }
}

/// One line alone, for the lines that do not fill a step of eight.
void BlurOneLine(const Pixel* pixels, int length, const Window& window, Pixel* column, int stride) {
  const int last = length - 1;
  uint64_t sums = 0;
  for (int i = -kBoxBlurRadius; i <= kBoxBlurRadius; ++i) {
    sums += Spread(pixels[std::clamp(i, 0, last)]);
  }
  for (int i = 0; i < length; ++i, column += stride) {
    *column = MeanOfTaps(sums);
    sums += Spread(pixels[window.entering[i]]) - Spread(pixels[window.leaving[i]]);
  }
}

/// Blurs the `lines` lines of `length` pixels of `from` along the lines, and writes them as the
/// columns of `to`. Done twice, this blurs both ways and turns the picture back.
void BlurAndTranspose(const Pixel* from, int length, int lines, const Window& window, Pixel* to) {
  const auto line_of = [&](int line) { return from + static_cast<size_t>(line) * length; };
  int line = 0;
  for (; line + kLinesAtOnce <= lines; line += kLinesAtOnce) {
    const Pixel* pixels[kLinesAtOnce];
    for (int i = 0; i < kLinesAtOnce; ++i) pixels[i] = line_of(line + i);
    BlurEightLines(pixels, length, window, to + line, lines);
  }
  for (; line < lines; ++line) BlurOneLine(line_of(line), length, window, to + line, lines);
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
