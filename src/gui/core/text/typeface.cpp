/*
 * Measures text and turns it into coverage masks, with FreeType reading the font from memory. A
 * line is built by moving a pen over its code points: a cache of characters gives glyph and
 * advance, and a cache of masks gives the picture, which on a miss is rendered from a cached
 * fitted outline. Characters are kept in font units and serve every size, while masks and outlines
 * are kept per size. Masks stay until the typeface is destroyed.
 */
#include "gui/core/text/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/core/text/code_points.h"

namespace gui {
namespace {

/// The positions within a pixel at which a glyph can start.
constexpr int kPhases = 4;
// One bit for each phase, so 15 for four phases.
constexpr uint8_t kAllPhases = (1 << kPhases) - 1;
constexpr int kOutlineUnitsPerPixel = 64;
/// Larger text is not drawn, and neither is a glyph that a damaged font blows up beyond this.
constexpr int kMaxGlyphSide = 1024;

/// HII strings switch between narrow and wide glyphs and forbid breaks with these.
constexpr bool IsHiiDirective(char32_t code_point) {
  return code_point >= u'\uFFF0' && code_point <= u'\uFFF2';
}

/// Raises partial coverage. Pixels are blended without regard to gamma, which would otherwise make
/// light text on a dark ground look thin.
constexpr uint8_t Embolden(int coverage) {
  constexpr int kFull = 255;
  constexpr int kWeakening = 2;
  // The ends stay put and the middle rises: 0 gives 0, 128 gives 128 + 16256 / 510 = 159, and 255
  // gives 255, so the result fits a byte.
  return static_cast<uint8_t>(coverage + coverage * (kFull - coverage) / (kWeakening * kFull));
}

}  // namespace

std::unique_ptr<Typeface> Typeface::Create(uefi::PoolBuffer file) {
  if (file.empty() || file.size() > INT32_MAX) return nullptr;
  std::unique_ptr<Typeface> typeface(new Typeface(std::move(file)));
  // FreeType does not copy the bytes but reads them for as long as the face lives, so the face is
  // opened on the buffer the typeface owns, after the move.
  const uefi::PoolBuffer& bytes = typeface->file_;
  if (FT_Init_FreeType(&typeface->library_) != 0 ||
      FT_New_Memory_Face(typeface->library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                         &typeface->face_) != 0) {
    return nullptr;
  }
  const FT_Face face = typeface->face_;
  // Later code divides by the units per em and looks characters up in the charmap.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || !face->charmap) return nullptr;
  return typeface;
}

bool Typeface::IsMadeFrom(uefi::ByteView file) const {
  return std::ranges::equal(file, uefi::ByteView(file_.data(), file_.size()));
}

Typeface::~Typeface() {
  // Glyphs go before the library, whose memory they use. FT_Done_FreeType then closes the face as
  // well, while the file's bytes still exist.
  for (const auto& [key, fitted] : fitted_glyphs_) FT_Done_Glyph(fitted.outline);
  if (library_) FT_Done_FreeType(library_);
}

FontMetrics Typeface::GetMetrics(int size) const {
  const auto to_pixels = [&](int64_t units) {
    return static_cast<int>((units * size + face_->units_per_EM / 2) / face_->units_per_EM);
  };
  // FreeType's descender is negative below the baseline, so it is negated to give a positive
  // descent.
  return {to_pixels(face_->ascender), to_pixels(-face_->descender)};
}

Typeface::Fixed Typeface::GetAdvance(char32_t code_point, int size) {
  // Multiplying first, in 64 bits, keeps the fraction: 1024 units of 2048 at size 18 give 589824,
  // which is 9 pixels.
  return kOnePixel * size * GetCharacter(code_point).advance_in_font_units / face_->units_per_EM;
}

Mask Typeface::RenderLine(std::u16string_view text, int size, float start) {
  struct Placed {
    const Mask* mask;
    int x;
  };
  std::vector<Placed> glyphs;
  glyphs.reserve(text.size());
  Rect bounds;
  auto pen = static_cast<Fixed>(start * kOnePixel);
  for (size_t index = 0; index < text.size() && pen < Bitmap::kMaxSide * kOnePixel;) {
    const char32_t code_point = ReadCodePoint(text, index);
    if (const std::optional<uint32_t> glyph = GetCharacter(code_point).glyph) {
      // Rounds to the nearest quarter pixel: a pen at 2.6 gives 10 steps, hence pixel 2 and phase
      // 2. The pen itself is not rounded, so errors do not add up along the line.
      const auto steps = static_cast<int>((pen * kPhases + kOnePixel / 2) / kOnePixel);
      // The pointer stays good while later glyphs enter the cache, because an unordered_map does
      // not move its elements when it grows.
      glyphs.push_back({&GetGlyphMask(*glyph, size, steps % kPhases), steps / kPhases});
      bounds = bounds.United(glyphs.back().mask->Bounds().Moved(glyphs.back().x, 0));
    }
    pen += GetAdvance(code_point, size);
  }

  Mask line(bounds);
  for (const auto& [mask, x] : glyphs) line.Add(*mask, {x, 0});
  return line;
}

const Typeface::Character& Typeface::GetCharacter(char32_t code_point) {
  const auto [entry, is_new] = characters_.try_emplace(code_point);
  if (is_new) entry->second = LoadCharacter(code_point);
  return entry->second;
}

Typeface::Character Typeface::LoadCharacter(char32_t code_point) {
  const bool is_space =
      code_point == ' ' || code_point == '\t' || code_point == '\r' || code_point == '\n';
  // These get neither glyph nor advance, whereas tab, carriage return and line feed count as a
  // space.
  if (!is_space && (code_point < ' ' || IsHiiDirective(code_point))) return {};

  const FT_UInt glyph = FT_Get_Char_Index(face_, is_space ? ' ' : code_point);
  FT_Fixed advance = 0;
  FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance);
  return {is_space ? std::nullopt : std::optional(glyph), static_cast<int>(advance)};
}

const Mask& Typeface::GetGlyphMask(uint32_t glyph, int size, int phase) {
  // The size fills the upper half and glyph and phase the lower: glyph 5 at phase 2 gives 22
  // there.
  const uint64_t key = static_cast<uint64_t>(size) << 32 | (glyph * kPhases + phase);
  const auto [entry, is_new] = glyph_masks_.try_emplace(key);
  if (is_new) entry->second = RenderGlyph(glyph, size, phase);
  return entry->second;
}

Mask Typeface::RenderGlyph(uint32_t glyph, int size, int phase) {
  const uint64_t key = static_cast<uint64_t>(size) << 32 | glyph;
  const auto [entry, is_new] = fitted_glyphs_.try_emplace(key);
  FittedGlyph& fitted = entry->second;
  if (is_new) fitted.outline = FitGlyph(glyph, size);
  if (!fitted.outline) return {};

  FT_Glyph picture = fitted.outline;
  FT_Vector start{phase * kOutlineUnitsPerPixel / kPhases, 0};
  // With the last argument false the outline survives for the other phases, and `picture` becomes
  // a separate bitmap to be freed here.
  const FT_Error error = FT_Glyph_To_Bitmap(&picture, FT_RENDER_MODE_NORMAL, &start, false);
  // Every position has its mask in the cache from now on.
  if ((fitted.positions_drawn |= 1 << phase) == kAllPhases) {
    FT_Done_Glyph(std::exchange(fitted.outline, nullptr));
  }
  if (error != 0) return {};

  const FT_Bitmap& bitmap = reinterpret_cast<FT_BitmapGlyph>(picture)->bitmap;
  const auto width = static_cast<int>(bitmap.width);
  const auto height = static_cast<int>(bitmap.rows);
  const auto* placed = reinterpret_cast<FT_BitmapGlyph>(picture);
  Mask mask(Rect::FromSize(placed->left, -placed->top, width, height));
  for (int y = 0; y < height; ++y) {
    // Rows are `pitch` bytes apart, which can exceed the width.
    const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
    std::transform(row, row + width, mask.Row(y), Embolden);
  }
  FT_Done_Glyph(picture);
  return mask;
}

FT_Glyph Typeface::FitGlyph(uint32_t glyph, int size) {
  if (size > kMaxGlyphSide) return nullptr;
  // The face holds one size at a time, so it is set again only when another is asked for.
  if (face_->size->metrics.y_ppem != size && FT_Set_Pixel_Sizes(face_, 0, size) != 0) {
    return nullptr;
  }
  constexpr FT_Int32 kFitVertically =
      FT_LOAD_TARGET_LIGHT | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP;
  if (FT_Load_Glyph(face_, glyph, kFitVertically) != 0) return nullptr;

  const FT_GlyphSlot slot = face_->glyph;
  constexpr int kFarthest = 2 * kMaxGlyphSide;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->bitmap.width > kMaxGlyphSide ||
      slot->bitmap.rows > kMaxGlyphSide ||
      !Rect().Grown(kFarthest).Contains(slot->bitmap_left, slot->bitmap_top)) {
    return nullptr;
  }
  FT_Glyph outline = nullptr;
  // Takes a copy, since the next load overwrites the slot.
  return FT_Get_Glyph(slot, &outline) == 0 ? outline : nullptr;
}

}  // namespace gui
