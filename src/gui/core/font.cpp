#include "gui/core/font.h"

#include <algorithm>

#include "gui/core/text/code_points.h"
#include "gui/core/text/font_table.h"
#include "gui/core/text/typeface.h"

namespace gui {
namespace {

/// Walks through a text and sums the advances of its characters.
class Pen {
 public:
  Pen(std::u16string_view text, const Font& font)
      : text_(text), typeface_(FindTypeface(font)), size_(font.PixelSize()) {}

  bool AtEnd() const { return index_ == text_.size(); }
  size_t Index() const { return index_; }
  Typeface::Fixed Width() const { return width_; }

  char32_t Step() {
    const char32_t code_point = ReadCodePoint(text_, index_);
    if (typeface_) width_ += typeface_->GetAdvance(code_point, size_);
    return code_point;
  }

 private:
  std::u16string_view text_;
  Typeface* typeface_;
  int size_;
  size_t index_ = 0;
  Typeface::Fixed width_ = 0;
};

Typeface::Fixed SumAdvances(std::u16string_view text, const Font& font) {
  Pen pen(text, font);
  while (!pen.AtEnd()) pen.Step();
  return pen.Width();
}

/// Goes past the blanks at `index`, but not beyond a line feed.
size_t SkipBlanks(std::u16string_view text, size_t index) {
  while (index < text.size() && IsBlank(text[index])) {
    if (text[index++] == '\n') break;
  }
  return index;
}

}  // namespace

FontMetrics GetFontMetrics(const Font& font) {
  const Typeface* typeface = FindTypeface(font);
  return typeface ? typeface->GetMetrics(font.PixelSize()) : FontMetrics{font.PixelSize(), 0};
}

int MeasureText(std::u16string_view text, const Font& font) {
  // Rounded up, so that a text always fits into its own width.
  const Typeface::Fixed pixels =
      (SumAdvances(text, font) + Typeface::kOnePixel - 1) / Typeface::kOnePixel;
  return static_cast<int>(std::min<Typeface::Fixed>(pixels, INT32_MAX));
}

float MeasureTextExactly(std::u16string_view text, const Font& font) {
  return static_cast<float>(SumAdvances(text, font)) / Typeface::kOnePixel;
}

size_t FitTextChars(std::u16string_view text, const Font& font, int width) {
  Pen pen(text, font);
  while (!pen.AtEnd()) {
    pen.Step();
    if (pen.Width() >= width * Typeface::kOnePixel) break;
  }
  return pen.Index();
}

std::u16string ShortenToFit(std::u16string_view text, const Font& font, int width) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (MeasureText(text, font) <= width) return std::u16string(text);
  const size_t reaching = FitTextChars(text, font, width - MeasureText(kEllipsis, font));
  return std::u16string(text.substr(0, std::max<size_t>(reaching, 1) - 1)).append(kEllipsis);
}

size_t FitTextWords(std::u16string_view text, const Font& font, int width) {
  Pen pen(text, font);
  size_t word_start = 0;
  // The start of the text counts as following a blank.
  char32_t previous = ' ';
  while (!pen.AtEnd()) {
    const size_t start = pen.Index();
    const char32_t code_point = pen.Step();
    if (code_point == '\n') break;
    const bool blank = IsBlank(code_point);
    // Chinese and Japanese have no spaces, so a line may also end between their characters.
    if (!blank && (IsBlank(previous) || CanBreakBetween(previous, code_point))) word_start = start;
    previous = code_point;

    if (pen.Width() <= width * Typeface::kOnePixel) continue;
    if (blank) return SkipBlanks(text, start);
    if (word_start > 0) return word_start;
    return start > 0 ? start : pen.Index();
  }
  return pen.Index();
}

}  // namespace gui
