#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "uefi/base.h"

namespace gui {

/// Names a typeface at a size.
struct Font {
  static constexpr int kDefaultSize = 12;

  /// In pixels. Zero or less means `kDefaultSize`.
  int size = kDefaultSize;
  /// The GUID of a font file that `LoadGuiFonts` read. None, or an unknown one, means the first
  /// font.
  std::optional<EFI_GUID> key = std::nullopt;

  int PixelSize() const { return size > 0 ? size : kDefaultSize; }

  bool operator==(const Font&) const = default;
};

/// How far a font reaches above and below the baseline, both as positive pixel counts.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
};

FontMetrics GetFontMetrics(const Font& font);

/// The whole pixels that `text` needs on one line. Colour escapes are not recognised.
int MeasureText(std::u16string_view text, const Font& font);
float MeasureTextExactly(std::u16string_view text, const Font& font);

/// The length of the first line of `text` when it is cut at a character. The character that
/// reaches `width` still belongs to the line.
size_t FitTextChars(std::u16string_view text, const Font& font, int width);

/// The length of the first line of `text` when it is cut at a word or after a line feed. Blanks
/// at the cut stay on the line. Chinese and Japanese are also cut between two characters, but not
/// before a closing mark such as "。" or after an opening one such as "「".
size_t FitTextWords(std::u16string_view text, const Font& font, int width);

/// `text`, or as much of it as fits into `width` together with "...".
std::u16string ShortenToFit(std::u16string_view text, const Font& font, int width);

}  // namespace gui
