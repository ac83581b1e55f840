#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Measuring and wrapping text in cells, and the colour escapes inside it.
namespace tui {

/// ESC "[" intensity ";" foreground ";" background "m", each number optional.
struct ColorEscape {
  size_t length = 0;  ///< In characters, up to and including the 'm'.
  std::optional<uint8_t> intensity;
  std::optional<uint8_t> foreground;
  std::optional<uint8_t> background;

  /// The attribute that the escape makes of the text's own.
  uint8_t Apply(uint8_t attribute) const;
};

/// The escape with which `text` begins. One that is unfinished or too long is ordinary text.
std::optional<ColorEscape> ParseColorEscape(std::u16string_view text);

/// Remembers the last escape of `text` in `saved`, which is left alone when there is none.
void SaveLastColorEscape(std::u16string_view text, std::u16string& saved);

/// The text without its escapes, be they real or spelled out with a backslash.
std::u16string StripColorEscapes(std::u16string_view text);

bool IsWideGlyph(char16_t character);

/// The width in cells, escapes counted like text.
size_t TextWidth(std::u16string_view text);

/// How many leading characters fit into `columns` cells.
size_t CharsFittingWidth(std::u16string_view text, size_t columns);

/// Those characters.
std::u16string_view CutToWidth(std::u16string_view text, size_t columns);

/// The lines of a text, each ended by LF, CR or CR LF.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

size_t MaxLineWidth(std::u16string_view text);

/// The lines of a text broken at blanks to fit `width`. A line's colour carries over to the next.
std::vector<std::u16string> WrapText(std::u16string_view text, size_t width);

}  // namespace tui
