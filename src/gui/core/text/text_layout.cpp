#include "gui/core/text/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gui/core/text/code_points.h"

namespace gui {
namespace {

constexpr std::u16string_view kEscapeOpeners[] = {u"\x1B[", u"\\x1b["};
/// A colour counts only when the closing "m" is among the first eight characters after the "[".
constexpr size_t kMaxParameterLength = 7;
constexpr int kCaretHeight = 16;

constexpr uint8_t kFirstColorCode = 30;
constexpr std::array<Color, 16> SgrColorTable = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

/// Removes the escape that `text` starts with, if any, and returns its parameters.
std::optional<std::u16string_view> TakeEscape(std::u16string_view& text) {
  for (const std::u16string_view opener : kEscapeOpeners) {
    if (text.front() != opener.front() || !text.starts_with(opener)) continue;
    const size_t end = text.find('m');
    if (end == text.npos) break;
    const std::u16string_view parameters = text.substr(opener.size(), end - opener.size());
    text.remove_prefix(end + 1);
    return parameters;
  }
  return std::nullopt;
}

/// The colour is the second parameter, and only when a semicolon follows it.
std::optional<Color> ColorOfEscape(std::u16string_view parameters) {
  const size_t first = parameters.find(';');
  if (parameters.size() > kMaxParameterLength || first == parameters.npos) return std::nullopt;
  const size_t second = parameters.find(';', first + 1);
  if (second == parameters.npos) return std::nullopt;

  uint8_t code = 0;
  for (const char16_t digit : parameters.substr(first + 1, second - first - 1)) {
    code = static_cast<uint8_t>(code * 10 + (digit - '0'));
  }
  const auto index = static_cast<size_t>(code - kFirstColorCode);
  return SgrColorTable[index < SgrColorTable.size() ? index : 0];
}

std::u16string_view WithoutTrailingBlanks(std::u16string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

/// Where something starts that leaves `spare` pixels of its room unused.
float AlignedOffset(Align align, float spare) {
  if (align == Align::Center) return std::floor(spare / 2);
  return align == Align::End ? std::floor(spare) : 0;
}

/// Whether a line may end at `cut` in `text`: after a blank, or between two characters of
/// Chinese or Japanese that may be parted.
bool IsBreakOpportunity(std::u16string_view text, size_t cut) {
  if (cut == 0 || cut >= text.size()) return false;
  return IsBlank(text[cut - 1]) || CanBreakBetween(text[cut - 1], text[cut]);
}

/// A paragraph whose last line holds a single short word, such as "B." or one character and a
/// full stop, reads as if it were cut off. The line before it then gives up its last word, as
/// long as the two still make one line.
void CarryDownToLastLine(std::vector<std::u16string_view>& lines, int width, const Font& font) {
  constexpr int kShortLineParts = 10;  // Short is under a tenth of the width.
  if (lines.size() < 2) return;
  std::u16string_view& last = lines.back();
  std::u16string_view& before = lines[lines.size() - 2];
  if (before.empty() || before.back() == '\n') return;
  if (last.find_first_not_of(u" \n") == std::u16string_view::npos) return;
  if (MeasureText(last, font) * kShortLineParts >= width) return;

  std::u16string_view kept = before;
  while (!kept.empty() && IsBlank(kept.back())) kept.remove_suffix(1);
  const int kept_width = MeasureText(kept, font);
  if (kept_width <= 1) return;
  const size_t cut = FitTextWords(before, font, kept_width - 1);
  if (!IsBreakOpportunity(before, cut)) return;

  const std::u16string_view joined(before.data() + cut, before.size() - cut + last.size());
  if (FitTextWords(joined, font, width) < joined.size()) return;
  before = before.substr(0, cut);
  last = joined;
}

}  // namespace

void TextLayout::SetLayoutText(std::u16string_view source) {
  broken_.reset();
  display_.clear();
  color_changes_.clear();
  while (!source.empty()) {
    if (const auto parameters = TakeEscape(source)) {
      if (const auto color = ColorOfEscape(*parameters)) {
        color_changes_.push_back({display_.size(), *color});
      }
    } else {
      display_.push_back(source.front());
      source.remove_prefix(1);
    }
  }
}

const std::vector<std::u16string_view>& TextLayout::BreakLines(int width,
                                                               const Options& options) const {
  const bool kept = broken_ && broken_->text == display_.data() && broken_->width == width &&
                    broken_->font == options.font && broken_->multi_line == options.multi_line &&
                    broken_->word_wrap == options.word_wrap;
  if (kept) return broken_->lines;

  const size_t max_lines = options.multi_line ? kMaxLines : 1;
  const auto fit = options.word_wrap ? FitTextWords : FitTextChars;
  std::vector<std::u16string_view> lines;
  std::u16string_view rest = display_;
  do {
    lines.push_back(rest.substr(0, fit(rest, options.font, width)));
    rest.remove_prefix(lines.back().size());
  } while (!rest.empty() && lines.size() < max_lines);
  if (options.word_wrap && rest.empty()) CarryDownToLastLine(lines, width, options.font);
  broken_ = BrokenLines{.text = display_.data(),
                        .width = width,
                        .font = options.font,
                        .multi_line = options.multi_line,
                        .word_wrap = options.word_wrap,
                        .lines = std::move(lines)};
  return broken_->lines;
}

float TextLayout::GetTextBlockHeight(int width, const Options& options) const {
  if (width <= 0) return 0;
  return static_cast<float>(BreakLines(width, options).size()) * options.LineHeight();
}

void TextLayout::DrawCaret(Canvas& canvas, PointF foot, const Rect& rect, const Brush& brush) {
  const auto x = static_cast<int>(std::min(std::floor(foot.x + 0.5f), rect.right - 1.0f));
  const auto y = static_cast<int>(std::floor(foot.y + 0.5f));
  // A column of pixels rather than a line, so that it glows with the text.
  canvas.FillRect({x, y - kCaretHeight, x + 1, y}, brush);
}

size_t TextLayout::RecordLineEnd(std::u16string_view line) {
  const auto start = static_cast<size_t>(line.data() - display_.data());
  const size_t end = start + line.size();
  const bool more_follows = end < display_.size();
  const bool blank_end =
      !line.empty() && (line.back() == '\n' || (line.back() == ' ' && more_follows));
  line_ends_.push_back(blank_end ? end - 1 : end);
  return end;
}

void TextLayout::LayoutText(Canvas& canvas, const Rect& rect, const Options& options,
                            const Brush& brush) {
  line_ends_.clear();
  if (rect.Width() <= 0 || display_.empty()) return;
  const std::vector<std::u16string_view>& broken = BreakLines(rect.Width(), options);
  size_t count = broken.size();
  const FontMetrics metrics = GetFontMetrics(options.font);
  const float line_height = options.LineHeight();
  const auto height = static_cast<float>(rect.Height());
  const auto block_height = [&] { return static_cast<float>(count) * line_height; };

  float top = static_cast<float>(rect.top);
  if (options.vertical_alignment == Align::Center) {
    // A text that is too tall shows its first lines, not its middle.
    while (count > 1 && block_height() - options.line_gap > height) --count;
    const float unused = line_height - static_cast<float>(metrics.ascent + metrics.descent);
    top += AlignedOffset(Align::Center, height - block_height() + unused);
  } else {
    top += AlignedOffset(options.vertical_alignment, height - block_height());
  }
  // The caret after a closing line feed stands on a line of its own, empty at the end of the last.
  const std::u16string_view last = broken[count - 1];
  const bool caret_line = options.multi_line && last.ends_with('\n') && count < kMaxLines;
  const size_t lines = count + (caret_line ? 1 : 0);
  const auto line_at = [&](size_t number) {
    return number < count ? broken[number] : last.substr(last.size());
  };

  std::optional<size_t> caret = options.caret;
  for (size_t number = 0; number < lines; ++number, top += line_height) {
    if (number > 0 && top >= static_cast<float>(rect.bottom)) break;
    const std::u16string_view line = line_at(number);
    const size_t end = RecordLineEnd(line);
    const std::u16string_view ink = WithoutTrailingBlanks(line);
    PointF baseline = {static_cast<float>(rect.left), top + static_cast<float>(metrics.ascent)};
    if (options.horizontal_alignment != Align::Start) {
      const int spare = rect.Width() - MeasureText(ink, options.font);
      baseline.x += AlignedOffset(options.horizontal_alignment, static_cast<float>(spare));
    }
    DrawRuns(canvas, ink, baseline, options, brush);

    if (!caret) continue;
    // A caret just past the blank that ends a line stands at the start of the next one.
    const bool on_line = *caret < end || (*caret == end && line_ends_.back() == end);
    if (!on_line && number + 1 < lines) continue;
    const size_t before = std::min(*caret, end) - (end - line.size());
    baseline.x += MeasureTextExactly(line.substr(0, before), options.font);
    DrawCaret(canvas, baseline, rect, brush);
    caret.reset();
  }
}

void TextLayout::DrawRuns(Canvas& canvas, std::u16string_view line, PointF baseline,
                          const Options& options, Brush brush) const {
  auto start = static_cast<size_t>(line.data() - display_.data());
  for (const auto& [index, color] : color_changes_) {
    if (!options.use_color_escapes || index >= start + line.size()) break;
    if (index > start) {
      const std::u16string_view run = line.substr(0, index - start);
      canvas.DrawText(run, baseline, options.font, brush);
      baseline.x += MeasureTextExactly(run, options.font);
      line.remove_prefix(run.size());
      start = index;
    }
    brush.color = color;
  }
  canvas.DrawText(line, baseline, options.font, brush);
}

}  // namespace gui
