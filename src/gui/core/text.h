#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/core/text/text_layout.h"
#include "gui/core/widget.h"

namespace gui {

/// A piece of text in a view of its own. It is drawn in the view's text colour, with a drop shadow
/// when the view has `SetGlow`, blurred in the view's glow style when `glow` is set, and with a
/// caret when `caret_shown` is set. A change of the public fields shows at the next paint.
class CText : public CWidget {
 public:
  static constexpr char kClassName[] = "CText";

  explicit CText(CView* parent);

  /// Copies `text`, which may hold colour escapes, and fits the view to it if the view has
  /// auto-size, auto-height or auto-width.
  void SetText(std::u16string_view text);
  const std::u16string& GetText() const { return text_; }
  /// The width of the text on one line, without escapes, margins and the blanks that end it.
  int GetTextWidth() const;
  Font GetFont() const { return {font_size, font_key}; }

  void Paint(Canvas& canvas) override;

  int font_size = 18;
  /// The GUID of a font file; none for the first font.
  std::optional<EFI_GUID> font_key;
  Align horizontal_alignment = Align::Start;
  Align vertical_alignment = Align::Center;
  bool multi_line = true;
  bool word_wrap = true;
  float line_spacing_factor = 1;
  float line_gap = 4;
  /// Margins on both sides.
  int inset_x = 0;
  int inset_y = 0;
  /// Moves the text to the right.
  int left_extra = 0;
  /// A further margin on the right.
  int right_extra = 0;
  int shadow_size = 4;
  Color shadow_colour = kBlack;
  /// The text is blurred by `glow_radius` in the view's glow style. A radius of zero or less, or
  /// an unknown style, leaves it sharp.
  bool glow = false;
  int glow_radius = 0;
  bool caret_shown = false;
  /// Counted in the text without its colour escapes.
  uint16_t caret_index = 0;

 private:
  TextLayout::Options GetOptions() const;
  Rect GetTextRect(int width, int height) const;
  Brush GetBrush() const;
  void FitViewToText();

  std::u16string text_;
  TextLayout layout_;
};

}  // namespace gui
