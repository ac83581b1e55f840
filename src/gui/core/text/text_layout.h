#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/core/canvas.h"
#include "gui/core/font.h"
#include "gui/core/view.h"

namespace gui {

/// Breaks text with colour escapes into lines and draws it into a rectangle.
class TextLayout {
 public:
  static constexpr size_t kMaxLines = 50;

  struct Options {
    Font font = {};
    bool multi_line = true;
    /// Lines are cut at words, not at characters.
    bool word_wrap = true;
    float line_spacing_factor = 1;
    float line_gap = 0;
    Align horizontal_alignment = Align::Start;
    Align vertical_alignment = Align::Start;
    /// Where to draw a caret, counted in the display text.
    std::optional<size_t> caret = std::nullopt;
    /// Off for shadows, which have one colour throughout.
    bool use_color_escapes = true;

    float LineHeight() const {
      return static_cast<float>(font.PixelSize()) * line_spacing_factor + line_gap;
    }
  };

  void SetLayoutText(std::u16string_view source);
  /// The text without its colour escapes.
  const std::u16string& GetDisplayText() const { return display_; }

  /// The height of all lines at `width`. An empty text has one line; a width of 0 has none.
  float GetTextBlockHeight(int width, const Options& options) const;
  /// Draws the lines that fit into `rect` and notes where they end.
  void LayoutText(Canvas& canvas, const Rect& rect, const Options& options, const Brush& brush);
  /// A caret whose foot is at `foot`, kept inside `rect`.
  static void DrawCaret(Canvas& canvas, PointF foot, const Rect& rect, const Brush& brush);

  /// For each line of the last `LayoutText`, the index in the display text just past it, less one
  /// when it ends in a line feed, or in a blank that more text follows. A text that ends in a line
  /// feed has one more, empty, line after it.
  const std::vector<size_t>& GetLineEnds() const { return line_ends_; }
  /// The index of the last line that `LayoutText` laid out.
  size_t GetLastLine() const { return line_ends_.empty() ? 0 : line_ends_.size() - 1; }

 private:
  struct ColorChange {
    size_t index;
    Color color;
  };

  /// How the text was last broken into lines. Texts are drawn again far more often than they
  /// change, so the lines are kept until the text, the width or the way of breaking changes.
  struct BrokenLines {
    /// The lines point into the display text, which must not have moved since.
    const char16_t* text = nullptr;
    int width = 0;
    Font font;
    bool multi_line = false;
    bool word_wrap = false;
    std::vector<std::u16string_view> lines;
  };

  const std::vector<std::u16string_view>& BreakLines(int width, const Options& options) const;
  size_t RecordLineEnd(std::u16string_view line);
  void DrawRuns(Canvas& canvas, std::u16string_view line, PointF baseline, const Options& options,
                Brush brush) const;

  std::u16string display_;
  std::vector<ColorChange> color_changes_;
  std::vector<size_t> line_ends_;
  mutable std::optional<BrokenLines> broken_;
};

}  // namespace gui
