#include "gui/core/raster/box_blur.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include <emmintrin.h>

namespace gui {
namespace {

constexpr int kTaps = 2 * kBoxBlurRadius + 1;
/// Every sum of 21 channel values is below this.
constexpr int kSumLimit = kTaps * 256;

/// 65536 / 21 rounded up: for every sum of 21 channel values, the high half of the product is the
/// sum divided by 21, rounded down.
constexpr int16_t kReciprocalOfTaps = 3121;
static_assert([] {
  for (int sum = 0; sum < kSumLimit; ++sum) {
    if ((sum * kReciprocalOfTaps) >> 16 != sum / kTaps) return false;
  }
  return true;
}());

/// A pixel's four channels in 16 bits each, in the order of its bytes, as SSE2 widens them. Sums
/// of 21 stay below 2^16, so no lane overflows into the next.
using Lanes = uint64_t;

Lanes Widen(Pixel pixel) {
  Lanes lanes = 0;
  for (int channel = 0; channel < 4; ++channel) {
    lanes |= Lanes{(pixel >> (8 * channel)) & 0xFF} << (16 * channel);
  }
  return lanes;
}

Lanes MeansOf(Lanes sums) {
  Lanes means = 0;
  for (int shift = 0; shift < 64; shift += 16) {
    means |= (((sums >> shift) & 0xFFFF) * kReciprocalOfTaps >> 16) << shift;
  }
  return means;
}

/// The means back in a pixel, made opaque.
Pixel OpaquePixel(Lanes means) {
  Pixel pixel = Argb(kOpaque, 0, 0, 0);
  for (int channel = 0; channel < 3; ++channel) {
    pixel |= static_cast<Pixel>((means >> (16 * channel)) & 0xFF) << (8 * channel);
  }
  return pixel;
}

/// Adding a pixel that enters the window and taking away one that leaves. Each lane of the sum
/// holds the leaving value already, so nothing borrows from the next lane.
Lanes Slide(Lanes sums, Lanes entering, Lanes leaving) { return sums + entering - leaving; }

/// Pixels are handled four at a time; the work rows are that much longer.
constexpr int kStep = 4;

int RoundedUp(int width) { return (width + kStep - 1) / kStep * kStep; }

/// Where the blur works, allocated before any pixel is changed: a copy of the row being blurred
/// across with its edge pixels repeated, the sums of each column's window, and a ring of the rows
/// of means that the windows cover, kept as long as they cover them (the row blurred last, and the
/// 21 before it).
class Workspace {
 public:
  /// Pixel x of a row is at x + 11 of its padded copy, so that the pixel that leaves its window,
  /// 11 before it, is there too.
  static constexpr int kLead = kBoxBlurRadius + 1;

  bool Allocate(int width, int height) {
    width_ = width;
    stride_ = RoundedUp(width);
    rows_ = std::min(height, kTaps + 1);
    padded_.reset(new (std::nothrow) Pixel[stride_ + kTaps]);
    sums_.reset(new (std::nothrow) Lanes[stride_]());
    ring_.reset(new (std::nothrow) Lanes[static_cast<size_t>(stride_) * rows_]);
    return padded_ && sums_ && ring_;
  }

  /// `row` with its first pixel repeated 11 times before it and its last one after it, so far
  /// that every step of four finds the pixels that enter and leave its windows.
  const Pixel* Padded(const Pixel* row) const {
    Pixel* padded = padded_.get();
    std::fill(padded, padded + kLead, row[0]);
    std::copy(row, row + width_, padded + kLead);
    std::fill(padded + kLead + width_, padded + stride_ + kTaps, row[width_ - 1]);
    return padded;
  }

  Lanes* Sums() const { return sums_.get(); }
  Lanes* Ring(int y) const { return ring_.get() + static_cast<size_t>(y % rows_) * stride_; }
  int Stride() const { return stride_; }

 private:
  int width_ = 0;
  int stride_ = 0;
  int rows_ = 0;
  std::unique_ptr<Pixel[]> padded_;
  std::unique_ptr<Lanes[]> sums_;
  std::unique_ptr<Lanes[]> ring_;
};

/// The means of the 21 pixels around each pixel of a padded row, each channel in 16 bits, for
/// `count` pixels, a multiple of four. Four means are found at a time: the differences of the
/// pixels that enter and leave their windows are summed up within a register, and the sum before
/// them is added to all four.
void BlurRow(const Pixel* padded, int count, Lanes* means) {
  Lanes sums = 0;
  for (int i = 0; i < kTaps; ++i) sums += Widen(padded[i]);
  const __m128i zero = _mm_setzero_si128();
  const __m128i reciprocal = _mm_set1_epi16(kReciprocalOfTaps);
  __m128i before = _mm_set1_epi64x(static_cast<int64_t>(sums));
  for (int x = 0; x < count; x += kStep) {
    // Pixel x of the row is padded[x + 11]: its window takes in padded[x + 21] and lets go of
    // padded[x].
    const __m128i entering = _mm_loadu_si128(reinterpret_cast<const __m128i*>(padded + x + kTaps));
    const __m128i leaving = _mm_loadu_si128(reinterpret_cast<const __m128i*>(padded + x));
    // The lanes wrap around below zero, but every sum comes out right.
    const __m128i first =
        _mm_sub_epi16(_mm_unpacklo_epi8(entering, zero), _mm_unpacklo_epi8(leaving, zero));
    const __m128i second =
        _mm_sub_epi16(_mm_unpackhi_epi8(entering, zero), _mm_unpackhi_epi8(leaving, zero));
    const __m128i up_to_first = _mm_add_epi16(first, _mm_slli_si128(first, 8));
    const __m128i up_to_second =
        _mm_add_epi16(_mm_add_epi16(second, _mm_slli_si128(second, 8)),
                      _mm_shuffle_epi32(up_to_first, _MM_SHUFFLE(3, 2, 3, 2)));
    const __m128i sums_first = _mm_add_epi16(before, up_to_first);
    const __m128i sums_second = _mm_add_epi16(before, up_to_second);
    before = _mm_add_epi16(before, _mm_shuffle_epi32(up_to_second, _MM_SHUFFLE(3, 2, 3, 2)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(means + x),
                     _mm_mulhi_epu16(sums_first, reciprocal));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(means + x + 2),
                     _mm_mulhi_epu16(sums_second, reciprocal));
  }
}

/// Slides each column's window down by one row, which takes in the means of `entering` and lets go
/// of those of `leaving`, and writes the opaque means of the windows to `target`.
void SlideDown(Lanes* sums, const Lanes* entering, const Lanes* leaving, int width, Pixel* target) {
  const __m128i reciprocal = _mm_set1_epi16(kReciprocalOfTaps);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(Argb(kOpaque, 0, 0, 0)));
  const auto load = [](const Lanes* lanes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
  };
  const auto slide = [&](int x) {
    const __m128i slid =
        _mm_sub_epi16(_mm_add_epi16(load(sums + x), load(entering + x)), load(leaving + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x), slid);
    return _mm_mulhi_epu16(slid, reciprocal);
  };
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const __m128i means = _mm_packus_epi16(slide(x), slide(x + 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_or_si128(means, opaque));
  }
  for (; x < width; ++x) {
    sums[x] = Slide(sums[x], entering[x], leaving[x]);
    target[x] = OpaquePixel(MeansOf(sums[x]));
  }
}

}  // namespace

void BoxBlur(std::span<Pixel> pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels.size() < count) return;

  Workspace work;
  if (!work.Allocate(width, height)) return;
  const int last = height - 1;
  const auto row = [&](int y) { return pixels.data() + static_cast<size_t>(y) * width; };
  const auto blur_across = [&](int y) {
    BlurRow(work.Padded(row(y)), work.Stride(), work.Ring(y));
  };
  Lanes* sums = work.Sums();

  // Each row is blurred across before anything is written over it: the last row that the window
  // of row y reaches is blurred just before row y is written.
  const int first_rows = std::min(kBoxBlurRadius, last);
  for (int y = 0; y <= first_rows; ++y) blur_across(y);
  for (int y = -kBoxBlurRadius; y <= kBoxBlurRadius; ++y) {
    const Lanes* means = work.Ring(std::clamp(y, 0, last));
    for (int x = 0; x < width; ++x) sums[x] += means[x];
  }
  for (int x = 0; x < width; ++x) row(0)[x] = OpaquePixel(MeansOf(sums[x]));
  for (int y = 1; y <= last; ++y) {
    const int entering = std::min(y + kBoxBlurRadius, last);
    if (entering == y + kBoxBlurRadius) blur_across(entering);
    SlideDown(sums, work.Ring(entering), work.Ring(std::max(y - kBoxBlurRadius - 1, 0)), width,
              row(y));
  }
}

}  // namespace gui
