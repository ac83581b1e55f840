#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "gui/core/font.h"
#include "gui/core/raster/mask.h"
#include "uefi/bytes.h"
#include "uefi/pool.h"

struct FT_FaceRec_;
struct FT_GlyphRec_;
struct FT_LibraryRec_;

namespace gui {

/// One TrueType font with its caches of advances and glyph pictures.
///
/// Glyphs are fitted to the pixel grid vertically, which makes them crisp. Horizontally they keep
/// their designed widths and are placed to a quarter of a pixel, which spaces them evenly. A glyph
/// is fitted once for each size, and drawn at a position within the pixel when it is first needed
/// there.
class Typeface {
 public:
  /// A width in 1/65536 pixel.
  using Fixed = int64_t;
  static constexpr Fixed kOnePixel = 65536;

  /// Null when `file` is not a usable font.
  static std::unique_ptr<Typeface> Create(uefi::PoolBuffer file);
  ~Typeface();

  /// True when the typeface was made from these bytes.
  bool IsMadeFrom(uefi::ByteView file) const;

  FontMetrics GetMetrics(int size) const;
  Fixed GetAdvance(char32_t code_point, int size);
  /// The origin of the mask is on the baseline, `start` (below one pixel) left of the text.
  Mask RenderLine(std::u16string_view text, int size, float start);

 private:
  struct Character {
    /// None for a character that leaves no mark.
    std::optional<uint32_t> glyph;
    int advance_in_font_units = 0;
  };
  /// The outline of a glyph fitted at one size, kept until it has been drawn at every position.
  struct FittedGlyph {
    FT_GlyphRec_* outline = nullptr;
    uint8_t positions_drawn = 0;
  };

  explicit Typeface(uefi::PoolBuffer file) : file_(std::move(file)) {}

  const Character& GetCharacter(char32_t code_point);
  Character LoadCharacter(char32_t code_point);
  const Mask& GetGlyphMask(uint32_t glyph, int size, int phase);
  Mask RenderGlyph(uint32_t glyph, int size, int phase);
  /// Null when the glyph cannot be drawn at that size.
  FT_GlyphRec_* FitGlyph(uint32_t glyph, int size);

  uefi::PoolBuffer file_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::unordered_map<char32_t, Character> characters_;
  std::unordered_map<uint64_t, Mask> glyph_masks_;
  std::unordered_map<uint64_t, FittedGlyph> fitted_glyphs_;
};

}  // namespace gui
