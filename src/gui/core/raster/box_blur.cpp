#include "gui/core/raster/box_blur.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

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

/// Widening adds this to the alpha lanes, whatever the alpha of the pixels. Every window of them
/// then has a mean of 256 or more, across and down, so the means down saturate to an opaque 255
/// when they are packed into bytes, and no sum of them leaves the positive 16-bit values.
constexpr int kAlphaLift = 256;
static_assert((kTaps * kAlphaLift * kReciprocalOfTaps >> 16) >= 256);
static_assert(kTaps * (255 + kAlphaLift) <= INT16_MAX);

/// What widening puts in the high byte of each lane: kAlphaLift in the alpha lanes.
__m128i HighBytes() { return _mm_set1_epi32(kAlphaLift / 256 << 24); }

// A row is blurred as two halves side by side: a register holds the pixel at one column of each
// half, its four channels in 16 bits each, in the order of their bytes. Each lane slides along its
// own half, and down its own column, with no work to bring neighbours together; sums of 21 stay
// below 2^16, so no lane overflows into the next.

/// Columns of each half taken in one step: their means are packed into four pixels of each half.
constexpr int kStep = 4;
/// Rows blurred in one go along them. More rows share more of the loads and stores of the sums
/// down, but go slower.
constexpr int kBlockRows = 2;
/// Register j of a row across holds the pixels at column j - 11 of each half, or the sums up to
/// them, so that the pixel that leaves the window of column x, 11 before it, is there too.
constexpr int kLead = kBoxBlurRadius + 1;

constexpr int RoundedUp(int count) { return (count + kStep - 1) / kStep * kStep; }

__m128i Load(const Pixel* pixels) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void Store(Pixel* pixels, __m128i four) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
}

__m128i MeansOf(__m128i sums) { return _mm_mulhi_epu16(sums, _mm_set1_epi16(kReciprocalOfTaps)); }

/// Calls `step` with 0 to kCount - 1 as constants, so that what it keeps in arrays of that size
/// stays in registers.
template <int kCount, typename Step>
[[gnu::always_inline]] inline void Unrolled(Step&& step) {
  [&]<int... i>(std::integer_sequence<int, i...>) { (step(std::integral_constant<int, i>()), ...); }
  (std::make_integer_sequence<int, kCount>());
}

/// Memory for registers, as aligned as they need.
class Registers {
 public:
  bool Allocate(size_t count) {
    storage_.reset(new (std::nothrow) Storage[count]);
    return storage_ != nullptr;
  }
  __m128i* get() const { return reinterpret_cast<__m128i*>(storage_.get()); }

 private:
  struct alignas(__m128i) Storage {
    uint8_t bytes[sizeof(__m128i)];
  };
  std::unique_ptr<Storage[]> storage_;
};

/// Where the blur works, allocated before any pixel is changed: for each row of a block, the row
/// that it blurs across; and a ring of the last rows of running sums down, each the sum of the
/// means across of every row down to it: the window down of a row is the difference of two of them,
/// 21 rows apart. The rows above the first count as the first row.
class Workspace {
 public:
  bool Allocate(int width) {
    width_ = width;
    // The right half starts where its first four pixels can be stored whole.
    half_ = RoundedUp((width + 1) / 2);
    across_size_ = half_ + RoundedUp(kTaps);
    // Rows of the ring a power of two bytes apart would make the processor wait for stores to one
    // row when it reads the same place of the next.
    ring_stride_ = half_ + kStep;
    return across_.Allocate(static_cast<size_t>(across_size_) * kBlockRows) &&
           ring_.Allocate(static_cast<size_t>(ring_stride_) * kRingRows);
  }

  int Width() const { return width_; }
  /// The first column of the right half, and the number of columns that each half takes.
  int Half() const { return half_; }
  /// The first column, counted in each half, from which a step's pixels of the right half go past
  /// the end of the row.
  int WholeEnd() const { return std::max(width_ - half_, 0) / kStep * kStep; }
  /// The running sums down to row `y`, from row -12 on.
  __m128i* Ring(int y) const {
    return ring_.get() + static_cast<size_t>((y + kRingRows) % kRingRows) * ring_stride_;
  }

  /// The first step along the row, counted in each half, from which the pixels of the right half
  /// that enter the windows across go past the end of the row. Until then, the steps widen the
  /// pixels that enter as they go.
  int FusedEnd() const { return std::max(width_ - half_ - kBoxBlurRadius, 0) / kStep * kStep; }
  /// Row `r` of a block widened where the steps read it with the edge pixels repeated, and the
  /// means across of a row.
  __m128i* Across(int r) const { return across_.get() + static_cast<size_t>(r) * across_size_; }

  /// Widens `row`, from register `begin` to register `end`, into `to`, with the edge pixels
  /// repeated.
  void Widen(const Pixel* row, int begin, int end, __m128i* to) const {
    int j = begin;
    for (; j + kStep <= end; j += kStep) {
      __m128i four[kStep];
      WidenStep(FourAt(row, j - kLead), FourAt(row, half_ + j - kLead), four);
      std::copy_n(four, kStep, to + j);
    }
    for (; j < end; ++j) {
      const auto at = [&](int column) {
        return _mm_cvtsi32_si128(static_cast<int>(row[std::clamp(column, 0, width_ - 1)]));
      };
      to[j] =
          _mm_unpacklo_epi8(_mm_unpacklo_epi32(at(j - kLead), at(half_ + j - kLead)), HighBytes());
    }
  }

  /// The pixels of `row` at columns `column` to `column` + 3, with the edge pixels repeated.
  __m128i FourAt(const Pixel* row, int column) const {
    if (column >= 0 && column + kStep <= width_) return Load(row + column);
    if (column + kStep <= 0) return _mm_set1_epi32(static_cast<int>(row[0]));
    if (column >= width_) return _mm_set1_epi32(static_cast<int>(row[width_ - 1]));
    alignas(16) Pixel four[kStep];
    for (int i = 0; i < kStep; ++i) four[i] = row[std::clamp(column + i, 0, width_ - 1)];
    return Load(four);
  }

  /// Widens four pixels of each half, those of the left half in `left` and of the right in
  /// `right`.
  [[gnu::always_inline]] static void WidenStep(__m128i left, __m128i right, __m128i (&to)[kStep],
                                               __m128i high = HighBytes()) {
    const __m128i first = _mm_unpacklo_epi32(left, right);
    const __m128i second = _mm_unpackhi_epi32(left, right);
    to[0] = _mm_unpacklo_epi8(first, high);
    to[1] = _mm_unpackhi_epi8(first, high);
    to[2] = _mm_unpacklo_epi8(second, high);
    to[3] = _mm_unpackhi_epi8(second, high);
  }

 private:
  int width_ = 0;
  int half_ = 0;
  int across_size_ = 0;
  int ring_stride_ = 0;
  /// A block reads the sums down to the rows from 11 above its first row to 9 below it. Each row
  /// that enters its windows takes the place of the one that leaves them, which it reads first.
  static constexpr int kRingRows = kTaps;

  Registers across_;
  Registers ring_;
};

/// The sums across of the window before the first column of each half of a widened row.
__m128i StartAcross(const __m128i* widened) {
  __m128i sums = widened[0];
  for (int j = 1; j < kTaps; ++j) sums = _mm_add_epi16(sums, widened[j]);
  return sums;
}

/// Moves the windows across of a widened row on to column `x` of each half, and returns their
/// means.
[[gnu::always_inline]] inline __m128i SlideAcross(__m128i& sums, const __m128i* widened, int x) {
  sums = _mm_add_epi16(sums, _mm_sub_epi16(widened[x + kTaps], widened[x]));
  return MeansOf(sums);
}

/// Writes the opaque means of a step's sums down to columns `x` to `x` + 3 of each half of `row`;
/// `kWhole` when all of them are in the row.
template <bool kWhole>
[[gnu::always_inline]] inline void WriteStep(const Workspace& work, const __m128i (&sums)[kStep],
                                             Pixel* row, ptrdiff_t x, ptrdiff_t half) {
  const __m128 first = _mm_castsi128_ps(_mm_packus_epi16(MeansOf(sums[0]), MeansOf(sums[1])));
  const __m128 second = _mm_castsi128_ps(_mm_packus_epi16(MeansOf(sums[2]), MeansOf(sums[3])));
  const __m128i left = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128i right = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
  if constexpr (kWhole) {
    Store(row + x, left);
    Store(row + x + half, right);
  } else {
    const auto put = [&](int column, __m128i four) {
      alignas(16) Pixel pixels[kStep];
      Store(pixels, four);
      std::copy_n(pixels, std::clamp(work.Width() - column, 0, kStep), row + column);
    };
    put(x, left);
    put(half + x, right);
  }
}

/// Blurs `row` across into `means`.
void BlurAcross(const Workspace& work, const Pixel* row, __m128i* means) {
  __m128i* widened = work.Across(0);
  work.Widen(row, 0, work.Half() + kTaps, widened);
  __m128i sums = StartAcross(widened);
  for (int x = 0; x < work.Half(); ++x) means[x] = SlideAcross(sums, widened, x);
}

/// Writes rows `y` to `y` + kRows - 1, blurring across the rows ten below them. Each of those rows
/// is blurred across as it enters the windows down, and its means go into the running sums down at
/// once. Flattened, so that GCC inlines every lambda of a step, some of which it calls otherwise.
template <int kRows, typename RowOf>
[[gnu::flatten]] void BlurBlock(const Workspace& work, RowOf row, int y) {
  // Across each row, the sums of the windows so far. The pixels that leave them are widened again
  // from the row, which is not written yet: keeping what entered for later would take a store for
  // each register, and stores are what the steps wait for.
  __m128i across[kRows];
  __m128i* widened[kRows];
  const Pixel* seen[kRows];
  // The running sums down to the rows that leave the windows, which give way to those to the rows
  // that enter them.
  __m128i* down_sums[kRows];
  Pixel* targets[kRows];
  const ptrdiff_t half = work.Half();
  const ptrdiff_t fused_end = work.FusedEnd();
  // Indexed by constants only, so that the compilers keep them in registers.
  Unrolled<kRows>([&](auto r) {
    seen[r] = row(y + r + kBoxBlurRadius);
    widened[r] = work.Across(r);
    // The pixels in the windows of the first columns, which leave them in the first steps, and
    // those that enter the last ones.
    work.Widen(seen[r], 0, kTaps, widened[r]);
    work.Widen(seen[r], fused_end + kTaps, half + kTaps, widened[r]);
    across[r] = StartAcross(widened[r]);
    down_sums[r] = work.Ring(y + r - kLead);
    targets[r] = row(y + r);
  });
  const __m128i* above = work.Ring(y + kBoxBlurRadius - 1);
  // `kEnterFromRow` widens the pixels that enter the windows across from the row, `kLeaveFromRow`
  // those that leave them, and `kWhole` when the pixels written are all in the row.
  const auto step = [&]<bool kEnterFromRow, bool kLeaveFromRow, bool kWhole>(ptrdiff_t x)
      __attribute__((always_inline)) {
    // A copy of the sums across, which GCC keeps in registers through the step, as it does not
    // keep those of the block.
    __m128i sums[kRows];
    std::copy_n(across, kRows, sums);
    const __m128i* above_here = above + x;
    __m128i* sums_here[kRows];
    Unrolled<kRows>([&](auto r) { sums_here[r] = down_sums[r] + x; });
    __m128i down[kStep];
    Unrolled<kStep>([&](auto i) { down[i] = above_here[i]; });
    // What each column's windows across gain, the pixel that enters less the one that leaves.
    __m128i changes[kRows][kStep];
    Unrolled<kRows>([&](auto r) {
      __m128i entering[kStep];
      __m128i leaving[kStep];
      // The alpha lift cancels out when both are widened here.
      const __m128i high = kEnterFromRow && kLeaveFromRow ? _mm_setzero_si128() : HighBytes();
      if constexpr (kEnterFromRow) {
        const Pixel* pixels = seen[r] + x + kBoxBlurRadius;
        Workspace::WidenStep(Load(pixels), Load(pixels + half), entering, high);
      } else {
        Unrolled<kStep>([&](auto i) { entering[i] = widened[r][x + kTaps + i]; });
      }
      if constexpr (kLeaveFromRow) {
        const Pixel* pixels = seen[r] + x - kLead;
        Workspace::WidenStep(Load(pixels), Load(pixels + half), leaving, high);
      } else {
        Unrolled<kStep>([&](auto i) { leaving[i] = widened[r][x + i]; });
      }
      Unrolled<kStep>([&](auto i) { changes[r][i] = _mm_sub_epi16(entering[i], leaving[i]); });
    });
    // Column by column, the rows in turn, which gives the processor work that does not wait on
    // the work just before it.
    __m128i windows[kRows][kStep];
    Unrolled<kStep>([&](auto i) {
      Unrolled<kRows>([&](auto r) {
        sums[r] = _mm_add_epi16(sums[r], changes[r][i]);
        down[i] = _mm_add_epi16(down[i], MeansOf(sums[r]));
        const __m128i left_behind = sums_here[r][i];
        sums_here[r][i] = down[i];
        windows[r][i] = _mm_sub_epi16(down[i], left_behind);
      });
    });
    Unrolled<kRows>([&](auto r) { WriteStep<kWhole>(work, windows[r], targets[r], x, half); });
    std::copy_n(sums, kRows, across);
  };
  // The first steps, whose leaving pixels lie before the row, and the last, whose entering pixels
  // lie past it, read them widened with the edge pixels repeated.
  const ptrdiff_t leave_from = std::min<ptrdiff_t>(RoundedUp(kLead), half);
  const ptrdiff_t whole_end = work.WholeEnd();
  ptrdiff_t x = 0;
  for (; x < std::min(leave_from, fused_end); x += kStep)
    step.template operator()<true, false, true>(x);
  for (; x < leave_from; x += kStep) {
    if (x < whole_end)
      step.template operator()<false, false, true>(x);
    else
      step.template operator()<false, false, false>(x);
  }
  for (; x < fused_end; x += kStep) step.template operator()<true, true, true>(x);
  for (; x < whole_end; x += kStep) step.template operator()<false, true, true>(x);
  for (; x < half; x += kStep) step.template operator()<false, true, false>(x);
}

/// Starts the running sums down with the rows above the first row, which count as the first row,
/// and the rows down to the tenth; `means` holds the means across of those that the picture has,
/// and is written over.
void StartDown(const Workspace& work, int last) {
  for (int x = 0; x < work.Half(); ++x) {
    const __m128i first = work.Ring(0)[x];
    const __m128i lowest = work.Ring(std::min(last, kBoxBlurRadius - 1))[x];
    __m128i down = _mm_setzero_si128();
    for (int y = -kLead; y < 0; ++y) work.Ring(y)[x] = down = _mm_add_epi16(down, first);
    for (int y = 0; y < kBoxBlurRadius; ++y) {
      down = _mm_add_epi16(down, y <= last ? work.Ring(y)[x] : lowest);
      work.Ring(y)[x] = down;
    }
  }
}

/// Writes rows `y` on, from which the last row enters the windows down again and again.
void SlideDown(const Workspace& work, int y, int last, Pixel* pixels) {
  // The means across of the last row.
  __m128i* lowest = work.Across(0);
  for (int x = 0; x < work.Half(); ++x) {
    lowest[x] = _mm_sub_epi16(work.Ring(last)[x], work.Ring(last - 1)[x]);
  }
  for (; y <= last; ++y) {
    const __m128i* above = work.Ring(y + kBoxBlurRadius - 1);
    // The sums down to the row that leaves the windows, which give way to those to the row that
    // enters them.
    __m128i* down_sums = work.Ring(y - kLead);
    Pixel* target = pixels + static_cast<size_t>(y) * work.Width();
    const auto step = [&]<bool kWhole>(int x) {
      __m128i windows[kStep];
      Unrolled<kStep>([&](auto i) {
        const __m128i left_behind = down_sums[x + i];
        down_sums[x + i] = _mm_add_epi16(above[x + i], lowest[x + i]);
        windows[i] = _mm_sub_epi16(down_sums[x + i], left_behind);
      });
      WriteStep<kWhole>(work, windows, target, x, work.Half());
    };
    int x = 0;
    for (; x < work.WholeEnd(); x += kStep) step.template operator()<true>(x);
    for (; x < work.Half(); x += kStep) step.template operator()<false>(x);
  }
}

}  // namespace

void BoxBlur(std::span<Pixel> pixels, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels.size() < count) return;

  Workspace work;
  if (!work.Allocate(width)) return;
  const int last = height - 1;
  const auto row = [&](int y) { return pixels.data() + static_cast<size_t>(y) * width; };

  // A row is blurred across ten rows before it is written over, when it enters the windows down.
  for (int y = 0; y < std::min(kBoxBlurRadius, height); ++y) BlurAcross(work, row(y), work.Ring(y));
  StartDown(work, last);
  int y = 0;
  for (; y + kBlockRows - 1 + kBoxBlurRadius <= last; y += kBlockRows) {
    BlurBlock<kBlockRows>(work, row, y);
  }
  for (; y + kBoxBlurRadius <= last; ++y) BlurBlock<1>(work, row, y);
  SlideDown(work, y, last, pixels.data());
}

}  // namespace gui
