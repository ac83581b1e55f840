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
  void LayoutText(Canvas& canvas, const Rect& rect, const Options& options,
                  const Brush& brush) const;

 private:
  struct ColorChange {
    size_t index;
    Color color;
  };

  std::vector<std::u16string_view> BreakLines(int width, const Options& options) const;
  void DrawRuns(Canvas& canvas, std::u16string_view line, PointF baseline, const Options& options,
                Brush brush) const;

  std::u16string display_;
  std::vector<ColorChange> color_changes_;
};

}  // namespace gui
