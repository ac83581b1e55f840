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

/// The sums across start their alpha lanes here, whatever the alpha of the pixels. The lane then
/// stays between 21 x 255 and three times that, so every mean across is at least 255, a sum of 21
/// of them is in the same range again, and the means down saturate to an opaque 255 when they are
/// packed into bytes.
constexpr int kAlphaStart = 2 * kTaps * 255;
static_assert((kAlphaStart - kTaps * 255) * kReciprocalOfTaps >> 16 == 255);
static_assert((kAlphaStart + kTaps * 255) * kReciprocalOfTaps >> 16 < INT16_MAX / kTaps);

/// Pixels are blurred four at a time, in two registers that hold the four channels of two pixels
/// in 16 bits each, in the order of their bytes. Sums of 21 stay below 2^16, so no lane overflows
/// into the next.
constexpr int kStep = 4;
/// Rows blurred in one go along them.
constexpr int kBlockRows = 4;
/// Pixel x of a row is at x + 11 of the pixels that its window across sees, so that the pixel that
/// leaves the window, 11 before it, is there too.
constexpr int kLead = kBoxBlurRadius + 1;

constexpr int RoundedUp(int width) { return (width + kStep - 1) / kStep * kStep; }

__m128i Load(const Pixel* pixels) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void Store(Pixel* pixels, __m128i four) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
}

__m128i MeansOf(__m128i sums) { return _mm_mulhi_epu16(sums, _mm_set1_epi16(kReciprocalOfTaps)); }

/// The opaque means of four pixels' sums down.
__m128i OpaquePixels(__m128i first, __m128i second) {
  return _mm_packus_epi16(MeansOf(first), MeansOf(second));
}

/// Four pixels' lanes, two pixels to a register.
struct Quad {
  __m128i first;
  __m128i second;
};

/// Moves the window across by four pixels, of which `seen` points at the first pixel to leave it;
/// the four that enter it are 21 further on. `sums` holds the sums of the window before them in
/// both halves, and then those of the last of the four. Four sums come from one register: the
/// differences of the pixels that enter and leave the windows are added up within it, and the sum
/// before them is added to all four.
[[gnu::always_inline]] inline Quad SlideAcross(__m128i& sums, const Pixel* seen) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i entering = Load(seen + kTaps);
  const __m128i leaving = Load(seen);
  // The lanes wrap around below zero, but every sum comes out right.
  const __m128i first =
      _mm_sub_epi16(_mm_unpacklo_epi8(entering, zero), _mm_unpacklo_epi8(leaving, zero));
  const __m128i second =
      _mm_sub_epi16(_mm_unpackhi_epi8(entering, zero), _mm_unpackhi_epi8(leaving, zero));
  const __m128i sums_first = _mm_add_epi16(sums, _mm_add_epi16(first, _mm_slli_si128(first, 8)));
  const __m128i sums_second = _mm_add_epi16(_mm_shuffle_epi32(sums_first, _MM_SHUFFLE(3, 2, 3, 2)),
                                            _mm_add_epi16(second, _mm_slli_si128(second, 8)));
  sums = _mm_shuffle_epi32(sums_second, _MM_SHUFFLE(3, 2, 3, 2));
  return {MeansOf(sums_first), MeansOf(sums_second)};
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

/// The columns of a row fall into three stretches. In the middle, the windows across see the row
/// itself; at the two ends, they see copies of its ends with the edge pixels repeated. Where a row
/// is too narrow to have a middle, the tail is all of it.
enum class Stretch { kHead, kMiddle, kTail };
constexpr Stretch kStretches[] = {Stretch::kHead, Stretch::kMiddle, Stretch::kTail};

/// Where the blur works, allocated before any pixel is changed: for each row of a block, the ends
/// of the row that it blurs across and the tail of the row that it writes; the sums of each
/// column's window down; and a ring of the last 21 rows of means across, which those windows
/// cover, each row of it taken over by the row that enters the windows as its own row leaves them.
/// The ring starts with the first row's means in the place of the 11 rows above it, which leave
/// the windows of the first rows.
class Workspace {
 public:
  bool Allocate(int width, int height) {
    width_ = width;
    stride_ = RoundedUp(width);
    // The windows of the middle stretch reach 10 pixels beyond its end, and it begins where the
    // windows of the head have let go of the repeated first pixel.
    constexpr int kHeadEnd = RoundedUp(kLead);
    tail_begin_ = std::max(width - kBoxBlurRadius, 0) / kStep * kStep;
    if (tail_begin_ < kHeadEnd) tail_begin_ = 0;
    head_end_ = tail_begin_ == 0 ? 0 : kHeadEnd;
    head_seen_ = head_end_ + kTaps;
    tail_seen_ = stride_ - tail_begin_ + kTaps;
    tail_written_ = stride_ - tail_begin_;
    ends_stride_ = head_seen_ + tail_seen_ + tail_written_;
    const int pairs = stride_ / 2;
    ends_.reset(new (std::nothrow) Pixel[static_cast<size_t>(ends_stride_) * kBlockRows]);
    return ends_ && down_.Allocate(pairs) && ring_.Allocate(static_cast<size_t>(pairs) * kTaps);
  }

  int Width() const { return width_; }
  int Pairs() const { return stride_ / 2; }
  __m128i* Down() const { return down_.get(); }
  /// The means across of row `y`, from row -11 on.
  __m128i* Ring(int y) const {
    return ring_.get() + static_cast<size_t>((y + kTaps) % kTaps) * Pairs();
  }

  int Begin(Stretch stretch) const {
    switch (stretch) {
      case Stretch::kHead: return 0;
      case Stretch::kMiddle: return head_end_;
      case Stretch::kTail: return tail_begin_;
    }
    return 0;
  }
  int End(Stretch stretch) const {
    switch (stretch) {
      case Stretch::kHead: return head_end_;
      case Stretch::kMiddle: return tail_begin_;
      case Stretch::kTail: return stride_;
    }
    return 0;
  }

  /// Copies the ends of `row`, to be blurred across in row `r` of a block.
  void SeeEnds(int r, const Pixel* row) const {
    CopyWithEdges(row, 0, head_seen_, Head(r));
    CopyWithEdges(row, tail_begin_, tail_seen_, Tail(r));
  }

  /// The sums across of the window before the first pixel of the row seen in row `r`, in both
  /// halves: four pixels at a time and the last one alone.
  __m128i StartAcross(int r) const {
    static_assert(kTaps % kStep == 1);
    const Pixel* seen = Head(r);
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(seen[kTaps - 1])), zero);
    for (int i = 0; i + kStep <= kTaps; i += kStep) {
      const __m128i four = Load(seen + i);
      sums = _mm_add_epi16(sums, _mm_unpacklo_epi8(four, zero));
      sums = _mm_add_epi16(sums, _mm_unpackhi_epi8(four, zero));
    }
    sums = _mm_add_epi16(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_insert_epi16(_mm_insert_epi16(sums, kAlphaStart, 3), kAlphaStart, 7);
  }

  /// What the windows across of a stretch of `row` see, from its first column on.
  const Pixel* Seen(int r, Stretch stretch, const Pixel* row) const {
    switch (stretch) {
      case Stretch::kHead: return Head(r);
      case Stretch::kMiddle: return row + (head_end_ - kLead);
      case Stretch::kTail: return Tail(r);
    }
    return nullptr;
  }

  /// Where the means down of a stretch of `row` go, from its first column on.
  Pixel* Target(int r, Stretch stretch, Pixel* row) const {
    return stretch == Stretch::kTail ? Written(r) : row + Begin(stretch);
  }

  /// Copies the tail written for row `r` of a block to `row`.
  void WriteTail(int r, Pixel* row) const {
    Copy(Written(r), width_ - tail_begin_, row + tail_begin_);
  }

 private:
  Pixel* Head(int r) const { return ends_.get() + static_cast<size_t>(r) * ends_stride_; }
  Pixel* Tail(int r) const { return Head(r) + head_seen_; }
  Pixel* Written(int r) const { return Tail(r) + tail_seen_; }

  /// The `count` pixels that the windows across see from column `from` on.
  void CopyWithEdges(const Pixel* row, int from, int count, Pixel* to) const {
    const int first = std::clamp(kLead - from, 0, count);
    const int inside = std::clamp(width_ - (from + first - kLead), 0, count - first);
    Fill(to, first, row[0]);
    Copy(row + (from + first - kLead), inside, to + first);
    Fill(to + first + inside, count - first - inside, row[width_ - 1]);
  }

  // Only a few pixels at a time, too few for a call to pay.
  static void Fill(Pixel* to, int count, Pixel pixel) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; count >= kStep; count -= kStep, to += kStep) Store(to, four);
    std::fill_n(to, count, pixel);
  }
  static void Copy(const Pixel* from, int count, Pixel* to) {
    for (; count >= kStep; count -= kStep, from += kStep, to += kStep) Store(to, Load(from));
    for (; count > 0; --count) *to++ = *from++;
  }

  int width_ = 0;
  int stride_ = 0;
  int head_end_ = 0;
  int tail_begin_ = 0;
  int head_seen_ = 0;
  int tail_seen_ = 0;
  int tail_written_ = 0;
  int ends_stride_ = 0;
  std::unique_ptr<Pixel[]> ends_;
  Registers down_;
  Registers ring_;
};

/// Blurs `row` across into `means`.
void BlurAcross(const Workspace& work, const Pixel* row, __m128i* means) {
  work.SeeEnds(0, row);
  __m128i sums = work.StartAcross(0);
  for (const Stretch stretch : kStretches) {
    const int begin = work.Begin(stretch);
    const Pixel* seen = work.Seen(0, stretch, row);
    for (int x = begin; x < work.End(stretch); x += kStep) {
      const auto [first, second] = SlideAcross(sums, seen + (x - begin));
      means[x / 2] = first;
      means[x / 2 + 1] = second;
    }
  }
}

/// A block of rows written in one go along them. Each stretch of a row is blurred across where it
/// enters the windows down; its means go into the ring and move the windows at once, and the means
/// down are written over the row that leaves them, ten rows up.
template <int kRows>
struct Block {
  /// Each row's sums across, before the next pixel.
  __m128i across[kRows];
  const Pixel* seen[kRows];
  Pixel* targets[kRows];
  /// The ring's rows that leave the windows down, which the means across take over.
  __m128i* ring[kRows];

  void Blur(__m128i* down, int begin, int end) {
    // Local copies, which the compiler knows that no store of a pixel changes.
    const size_t first_pair = static_cast<size_t>(begin) / 2;
    __m128i sums[kRows];
    const Pixel* from[kRows];
    Pixel* to[kRows];
    __m128i* means[kRows];
    for (int r = 0; r < kRows; ++r) {
      sums[r] = across[r], from[r] = seen[r], to[r] = targets[r];
      means[r] = ring[r] + first_pair;
    }
    down += first_pair;
    const size_t pairs = static_cast<size_t>(end - begin) / 2;
    for (size_t pair = 0; pair < pairs; pair += 2) {
      const size_t x = 2 * pair;
      __m128i first = down[pair];
      __m128i second = down[pair + 1];
      const auto blur = [&](int r) __attribute__((always_inline)) {
        const Quad entering = SlideAcross(sums[r], from[r] + x);
        first = _mm_sub_epi16(_mm_add_epi16(first, entering.first), means[r][pair]);
        second = _mm_sub_epi16(_mm_add_epi16(second, entering.second), means[r][pair + 1]);
        means[r][pair] = entering.first;
        means[r][pair + 1] = entering.second;
        Store(to[r] + x, OpaquePixels(first, second));
      };
      // Unrolled from the start, so that the sums across stay in registers.
      [&]<int... r>(std::integer_sequence<int, r...>) { (blur(r), ...); }
      (std::make_integer_sequence<int, kRows>());
      down[pair] = first;
      down[pair + 1] = second;
    }
    for (int r = 0; r < kRows; ++r) across[r] = sums[r];
  }
};

/// Writes rows `y` to `y` + kRows - 1, blurring across the rows ten below them.
template <int kRows, typename RowOf>
void BlurBlock(const Workspace& work, RowOf row, int y) {
  Block<kRows> block;
  for (int r = 0; r < kRows; ++r) {
    work.SeeEnds(r, row(y + r + kBoxBlurRadius));
    block.across[r] = work.StartAcross(r);
    block.ring[r] = work.Ring(y + r + kBoxBlurRadius);
  }
  for (const Stretch stretch : kStretches) {
    for (int r = 0; r < kRows; ++r) {
      block.seen[r] = work.Seen(r, stretch, row(y + r + kBoxBlurRadius));
      block.targets[r] = work.Target(r, stretch, row(y + r));
    }
    block.Blur(work.Down(), work.Begin(stretch), work.End(stretch));
  }
  for (int r = 0; r < kRows; ++r) work.WriteTail(r, row(y + r));
}

/// Fills the ring's rows above the first row, and starts the sums down with the window above it:
/// rows -11 to 9, the last row repeated where the picture is lower.
void StartDown(const Workspace& work, int last) {
  for (int y = -kLead; y < 0; ++y) std::copy_n(work.Ring(0), work.Pairs(), work.Ring(y));
  __m128i* down = work.Down();
  std::fill_n(down, work.Pairs(), _mm_setzero_si128());
  for (int y = -kLead; y < kBoxBlurRadius; ++y) {
    const __m128i* means = work.Ring(std::min(y, last));
    for (int pair = 0; pair < work.Pairs(); ++pair)
      down[pair] = _mm_add_epi16(down[pair], means[pair]);
  }
}

/// Slides each column's window down by one row, which takes in the means of `entering` and lets go
/// of those of `leaving`, and writes the opaque means of the windows to `target`.
void SlideDown(const Workspace& work, const __m128i* entering, const __m128i* leaving,
               Pixel* target) {
  __m128i* down = work.Down();
  const int width = work.Width();
  for (int x = 0; x < width; x += kStep) {
    const int pair = x / 2;
    const __m128i first = _mm_sub_epi16(_mm_add_epi16(down[pair], entering[pair]), leaving[pair]);
    const __m128i second =
        _mm_sub_epi16(_mm_add_epi16(down[pair + 1], entering[pair + 1]), leaving[pair + 1]);
    down[pair] = first;
    down[pair + 1] = second;
    alignas(16) Pixel pixels[kStep];
    Store(pixels, OpaquePixels(first, second));
    std::copy_n(pixels, std::min(kStep, width - x), target + x);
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

  // A row is blurred across ten rows before it is written over, when it enters the windows down.
  for (int y = 0; y < std::min(kBoxBlurRadius, height); ++y) BlurAcross(work, row(y), work.Ring(y));
  StartDown(work, last);
  int y = 0;
  for (; y + kBlockRows - 1 + kBoxBlurRadius <= last; y += kBlockRows) {
    BlurBlock<kBlockRows>(work, row, y);
  }
  for (; y + kBoxBlurRadius <= last; ++y) BlurBlock<1>(work, row, y);
  // Below that, the last row enters the windows again and again.
  for (; y <= last; ++y) {
    SlideDown(work, work.Ring(last), work.Ring(y - kLead), row(y));
  }
}

}  // namespace gui
