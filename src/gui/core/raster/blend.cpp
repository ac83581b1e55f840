#include "gui/core/raster/blend.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace gui {
namespace {

/// Four pixels in one SSE2 register.
using Quad = __m128i;
constexpr int kQuadPixels = 4;

Quad Load(const Pixel* pixels) { return _mm_loadu_si128(reinterpret_cast<const Quad*>(pixels)); }

void Store(Pixel* pixels, Quad quad) { _mm_storeu_si128(reinterpret_cast<Quad*>(pixels), quad); }

Quad Repeat(Pixel pixel) { return _mm_set1_epi32(static_cast<int>(pixel)); }

/// Each channel times a factor over 255, rounded. `factors` has one in each half of a pixel.
Quad Scale(Quad pixels, Quad factors) {
  const auto scale = [factors](Quad channels) {
    // Adding 128 and multiplying by 257 / 65536 is an exact rounded division by 255.
    const Quad product = _mm_add_epi16(_mm_mullo_epi16(channels, factors), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(product, _mm_set1_epi16(257));
  };
  const Quad blue_and_red = pixels & _mm_set1_epi16(0xFF);
  const Quad green_and_alpha = _mm_srli_epi16(pixels, 8);
  return scale(blue_and_red) | _mm_slli_epi16(scale(green_and_alpha), 8);
}

Quad Over(Quad upper, Quad lower) {
  constexpr int kUpperHalves = _MM_SHUFFLE(3, 3, 1, 1);
  const Quad inverse = _mm_srli_epi16(~upper, 8);
  const Quad transparency =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(inverse, kUpperHalves), kUpperHalves);
  return _mm_adds_epu8(upper, Scale(lower, transparency));
}

Pixel Over(Quad upper, Pixel lower) {
  return static_cast<Pixel>(_mm_cvtsi128_si32(Over(upper, Repeat(lower))));
}

/// Sixteen pixels, the unit in which a row is blended.
constexpr int kBlockQuads = 4;
constexpr int kBlockPixels = kBlockQuads * kQuadPixels;
struct Block {
  Quad quads[kBlockQuads];
  Quad operator[](int quad) const { return quads[quad]; }
};

Block LoadBlock(const Pixel* pixels) {
  Block block;
  for (int quad = 0; quad < kBlockQuads; ++quad) {
    block.quads[quad] = Load(pixels + quad * kQuadPixels);
  }
  return block;
}

void StoreBlock(Pixel* pixels, Quad quad) {
  // Written out, as the firmware's compiler leaves a loop of four stores rolled.
  static_assert(kBlockQuads == 4);
  Store(pixels, quad);
  Store(pixels + kQuadPixels, quad);
  Store(pixels + 2 * kQuadPixels, quad);
  Store(pixels + 3 * kQuadPixels, quad);
}

/// Whether the block at `pixels` is all of one colour, which `colour` holds four times.
bool BlockIs(const Pixel* pixels, Quad colour) {
  Quad same = _mm_cmpeq_epi32(Load(pixels), colour);
  for (int x = kQuadPixels; x < kBlockPixels; x += kQuadPixels) {
    same = _mm_and_si128(same, _mm_cmpeq_epi32(Load(pixels + x), colour));
  }
  return _mm_movemask_epi8(same) == 0xFFFF;
}

bool AllEqual(const Block& block, Quad value) {
  Quad same = _mm_cmpeq_epi32(block[0], value);
  for (int quad = 1; quad < kBlockQuads; ++quad) {
    same = _mm_and_si128(same, _mm_cmpeq_epi32(block[quad], value));
  }
  return _mm_movemask_epi8(same) == 0xFFFF;
}

bool AllOpaque(const Block& block) {
  constexpr Pixel kAlphaBits = Pixel{kOpaque} << 24;
  const Quad alpha = Repeat(kAlphaBits);
  Quad common = block[0];
  for (int quad = 1; quad < kBlockQuads; ++quad) common = _mm_and_si128(common, block[quad]);
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(common, alpha), alpha)) == 0xFFFF;
}

/// One colour over one colour, as under a veil or a translucent panel, takes one blend for a whole
/// run. It remembers the last pair.
class RunOfOneColour {
 public:
  Quad Over(Pixel upper, Pixel lower) {
    if (upper != upper_ || lower != lower_) {
      upper_ = upper;
      lower_ = lower;
      result_ = gui::Over(Repeat(upper), Repeat(lower));
    }
    return result_;
  }

 private:
  Pixel upper_ = 0;
  Pixel lower_ = 0;
  Quad result_ = _mm_setzero_si128();
};

/// The pixels beneath a blend: those that the target holds already.
struct TargetPixels {
  static Quad Get(const Pixel* to) { return Load(to); }
  static Pixel Get(Pixel to) { return to; }
  static void Keep(Pixel* /*to*/, int /*count*/) {}
  /// The colour of the block at `to`, if it has one.
  static std::optional<Pixel> OneColour(const Pixel* to) {
    if (!AllEqual(LoadBlock(to), Repeat(to[0]))) return std::nullopt;
    return to[0];
  }
  /// Whether the block at `to` is all of `colour`.
  static bool AllOf(const Pixel* to, Quad colour) { return BlockIs(to, colour); }
};

/// The pixels beneath a blend onto a target that is still to be filled with one colour, which
/// saves filling it first.
class GroundPixels {
 public:
  explicit GroundPixels(Pixel ground) : ground_(ground), quad_(Repeat(ground)) {}
  Quad Get(const Pixel* /*to*/) const { return quad_; }
  Pixel Get(Pixel /*to*/) const { return ground_; }
  void Keep(Pixel* to, int count) const {
    for (int x = 0; x < count; x += kQuadPixels) Store(to + x, quad_);
  }
  std::optional<Pixel> OneColour(const Pixel* /*to*/) const { return ground_; }
  bool AllOf(const Pixel* /*to*/, Quad /*colour*/) const { return true; }

 private:
  Pixel ground_;
  Quad quad_;
};

/// Blends the block at `from` over the one at `to`, and the blocks after it for as long as they
/// are of the same two colours, as under a veil. Returns the number of pixels blended. Most of a
/// surface is wholly transparent, wholly opaque or of one colour, and needs little or no
/// arithmetic.
template <typename Beneath>
int BlendBlocks(Pixel* to, const Pixel* from, int count, const Beneath& beneath,
                RunOfOneColour& run) {
  const Block upper = LoadBlock(from);
  const Quad colour = Repeat(from[0]);
  if (AllEqual(upper, colour)) {
    if (from[0] == 0) {
      beneath.Keep(to, kBlockPixels);
      return kBlockPixels;
    }
    if (const std::optional<Pixel> lower = beneath.OneColour(to)) {
      const Quad result = run.Over(from[0], *lower);
      const Quad below = Repeat(*lower);
      int blended = 0;
      do {
        StoreBlock(to + blended, result);
        blended += kBlockPixels;
      } while (count - blended >= kBlockPixels && BlockIs(from + blended, colour) &&
               beneath.AllOf(to + blended, below));
      return blended;
    }
  }
  if (AllOpaque(upper)) {
    for (int quad = 0; quad < kBlockQuads; ++quad) Store(to + quad * kQuadPixels, upper[quad]);
    return kBlockPixels;
  }
  for (int quad = 0; quad < kBlockQuads; ++quad) {
    Pixel* at = to + quad * kQuadPixels;
    Store(at, Over(upper[quad], beneath.Get(at)));
  }
  return kBlockPixels;
}

template <typename Beneath>
void BlendRow(Pixel* to, const Pixel* from, int count, const Beneath& beneath) {
  RunOfOneColour run;
  while (count >= kBlockPixels) {
    const int blended = BlendBlocks(to, from, count, beneath, run);
    to += blended;
    from += blended;
    count -= blended;
  }
  for (int x = 0; x < count; ++x) to[x] = Over(Repeat(from[x]), beneath.Get(to[x]));
}

template <typename Beneath>
void BlendFadedRow(Pixel* to, const Pixel* from, int count, uint8_t alpha, const Beneath& beneath) {
  const Quad factors = _mm_set1_epi16(alpha);
  for (; count >= kQuadPixels; count -= kQuadPixels, to += kQuadPixels, from += kQuadPixels) {
    Store(to, Over(Scale(Load(from), factors), beneath.Get(to)));
  }
  for (int x = 0; x < count; ++x) {
    to[x] = Over(Scale(Repeat(from[x]), factors), beneath.Get(to[x]));
  }
}

template <typename Beneath>
void BlendRows(Bitmap& target, const Rect& area, const Bitmap& source, Point origin, uint8_t alpha,
               const Beneath& beneath) {
  for (int y = area.top; y < area.bottom; ++y) {
    Pixel* to = target.Row(y) + area.left;
    const Pixel* from = source.Row(y - origin.y) + (area.left - origin.x);
    if (alpha == kOpaque) {
      BlendRow(to, from, area.Width(), beneath);
    } else {
      BlendFadedRow(to, from, area.Width(), alpha, beneath);
    }
  }
}

void BlendColorRow(Pixel* to, Pixel pixel, int count) {
  const Quad upper = Repeat(pixel);
  for (; count >= kQuadPixels; count -= kQuadPixels, to += kQuadPixels) {
    Store(to, Over(upper, Load(to)));
  }
  for (int x = 0; x < count; ++x) to[x] = Over(upper, to[x]);
}

/// Each pixel's coverage in both halves of it, for `Scale`.
Quad CoverageFactors(const uint8_t* coverage) {
  uint32_t four;
  std::memcpy(&four, coverage, sizeof(four));
  const Quad spread = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), Quad{});
  return _mm_unpacklo_epi16(spread, spread);
}

void BlendRowThroughMask(Pixel* to, const uint8_t* coverage, Pixel pixel, int count) {
  constexpr uint32_t kFullQuad = 0xFFFF'FFFF;
  const Quad upper = Repeat(pixel);
  const bool opaque = AlphaOf(pixel) == kOpaque;
  for (; count >= kQuadPixels; count -= kQuadPixels, to += kQuadPixels, coverage += kQuadPixels) {
    uint32_t four;
    std::memcpy(&four, coverage, sizeof(four));
    if (four == 0) continue;
    if (opaque && four == kFullQuad) {
      Store(to, upper);
    } else {
      Store(to, Over(Scale(upper, CoverageFactors(coverage)), Load(to)));
    }
  }
  for (int x = 0; x < count; ++x) {
    if (coverage[x] != 0) to[x] = Over(Scale(upper, _mm_set1_epi16(coverage[x])), to[x]);
  }
}

/// A channel times a factor over 255, rounded as the raster library's fills round it, which is
/// down where the exact result ends in a half.
uint32_t ScaleAsFills(uint32_t channel, uint32_t factor) {
  const uint32_t product = channel * factor + kOpaque / 2;
  return (product + (product >> 8)) >> 8;
}

void FillRowThroughMask(Pixel* to, const uint8_t* coverage, Pixel pixel, int count) {
  for (int x = 0; x < count; ++x) {
    const uint32_t covered = coverage[x];
    if (covered == 0) continue;
    if (covered == kOpaque) {
      to[x] = pixel;
      continue;
    }
    Pixel mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t sum = ScaleAsFills(pixel >> shift & 0xFF, covered) +
                           ScaleAsFills(to[x] >> shift & 0xFF, kOpaque - covered);
      mixed |= std::min<uint32_t>(sum, kOpaque) << shift;
    }
    to[x] = mixed;
  }
}

void FillRow(Pixel* to, Pixel pixel, int count) {
  for (; count >= kQuadPixels; count -= kQuadPixels, to += kQuadPixels) Store(to, Repeat(pixel));
  std::fill_n(to, count, pixel);
}

Color Unpremultiply(Pixel pixel) {
  const uint32_t alpha = AlphaOf(pixel);
  if (alpha == 0) return kTransparent;
  const auto scale = [alpha](uint32_t channel) {
    return std::min<uint32_t>((channel * kOpaque + alpha / 2) / alpha, kOpaque);
  };
  return Argb(alpha, scale(RedOf(pixel)), scale(GreenOf(pixel)), scale(BlueOf(pixel)));
}

}  // namespace

void FillArea(Bitmap& target, const Rect& area, Color color) {
  for (int y = area.top; y < area.bottom; ++y) {
    FillRow(target.Row(y) + area.left, Premultiply(color), area.Width());
  }
}

void CopyArea(Bitmap& target, const Rect& area, const Bitmap& source, Point origin) {
  for (int y = area.top; y < area.bottom; ++y) {
    std::memcpy(target.Row(y) + area.left, source.Row(y - origin.y) + (area.left - origin.x),
                area.Width() * sizeof(Pixel));
  }
}

void BlendColor(Bitmap& target, const Rect& area, Color color, uint8_t alpha) {
  color = WithAlpha(color, static_cast<uint8_t>(AlphaOf(color) * alpha / kOpaque));
  if (AlphaOf(color) == kOpaque) return FillArea(target, area, color);
  for (int y = area.top; y < area.bottom; ++y) {
    BlendColorRow(target.Row(y) + area.left, Premultiply(color), area.Width());
  }
}

void BlendArea(Bitmap& target, const Rect& area, const Bitmap& source, Point origin,
               uint8_t alpha) {
  BlendRows(target, area, source, origin, alpha, TargetPixels());
}

void BlendAreaOnto(Bitmap& target, const Rect& area, const Bitmap& source, Point origin,
                   uint8_t alpha, Color ground) {
  BlendRows(target, area, source, origin, alpha, GroundPixels(Premultiply(ground)));
}

void BlendThroughMask(Bitmap& target, const Rect& area, const Mask& mask, Point origin,
                      Pixel pixel) {
  for (int y = area.top; y < area.bottom; ++y) {
    BlendRowThroughMask(target.Row(y) + area.left, mask.Row(y - origin.y) + (area.left - origin.x),
                        pixel, area.Width());
  }
}

void FillThroughMask(Bitmap& target, const Rect& area, const Mask& mask, Point origin,
                     Pixel pixel) {
  for (int y = area.top; y < area.bottom; ++y) {
    FillRowThroughMask(target.Row(y) + area.left, mask.Row(y - origin.y) + (area.left - origin.x),
                       pixel, area.Width());
  }
}

void BlendPixel(Bitmap& target, const Rect& area, Pixel pixel) {
  for (int y = area.top; y < area.bottom; ++y) {
    if (AlphaOf(pixel) == kOpaque) {
      FillRow(target.Row(y) + area.left, pixel, area.Width());
    } else {
      BlendColorRow(target.Row(y) + area.left, pixel, area.Width());
    }
  }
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

}  // namespace gui
