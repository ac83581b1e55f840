#include "gui/core/text.h"

#include <algorithm>

#include "gui/core/text/code_points.h"

namespace gui {
namespace {

/// Added below the last line of a view that fits its text.
constexpr int kBottomPadding = 4;
/// A shadow's offset and blur radius are this much less than its size.
constexpr int kShadowSlack = 2;

}  // namespace

CText::CText(CView* parent) : CWidget(parent) {
  SetClassInfo(kClassName);
  if (parent) parent->AddToLayout(GetView());
}

void CText::SetText(std::u16string_view text) {
  if (text.empty() && text_.empty()) return;
  text_ = text;
  layout_.SetLayoutText(text_);
  FitViewToText();
  GetView()->Invalidate();
}

int CText::GetTextWidth() const {
  // The blanks that end the text are not drawn, so a view that fits the text leaves them out too.
  std::u16string_view text = layout_.GetDisplayText();
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return MeasureText(text, GetFont());
}

void CText::Paint(Canvas& canvas) {
  const CView& view = *GetView();
  const Rect rect = GetTextRect(view.GetWidth(), view.GetHeight());
  if (layout_.GetDisplayText().empty()) {
    if (!caret_shown) return;
    // Where the first character of a top-aligned text would stand.
    const PointF foot = {static_cast<float>(rect.left),
                         static_cast<float>(rect.top + GetFontMetrics(GetFont()).ascent)};
    return TextLayout::DrawCaret(canvas, foot, rect, GetBrush());
  }
  const TextLayout::Options options = GetOptions();
  if (view.GetGlow()) {
    const int offset = shadow_size - kShadowSlack;
    TextLayout::Options shadow = options;
    shadow.use_color_escapes = false;
    layout_.LayoutText(canvas, rect.Moved(offset, offset), shadow,
                       {.color = shadow_colour, .blur = {offset}});
  }
  layout_.LayoutText(canvas, rect, options, GetBrush());
}

Brush CText::GetBrush() const {
  const CView& view = *GetView();
  return {.color = view.GetTextColour(), .blur = {glow ? glow_radius : 0, view.GetGlowStyle()}};
}

TextLayout::Options CText::GetOptions() const {
  return {.font = GetFont(),
          .multi_line = multi_line,
          .word_wrap = word_wrap,
          .line_spacing_factor = line_spacing_factor,
          .line_gap = line_gap,
          .horizontal_alignment = horizontal_alignment,
          .vertical_alignment = vertical_alignment,
          .caret = caret_shown ? std::optional<size_t>(caret_index) : std::nullopt};
}

Rect CText::GetTextRect(int width, int height) const {
  return Rect::FromSize(inset_x + left_extra, inset_y, width - 2 * inset_x - right_extra,
                        height - 2 * inset_y);
}

void CText::FitViewToText() {
  CView& view = *GetView();
  const int shadow_room = view.GetGlow() ? 2 * shadow_size : 0;
  const auto fit_height = [&](int width) {
    const float block = layout_.GetTextBlockHeight(GetTextRect(width, 0).Width(), GetOptions());
    view.SetHeight(static_cast<int>(block) + 2 * inset_y + kBottomPadding + shadow_room);
  };
  const auto natural_width = [&] { return GetTextWidth() + 2 * inset_x + right_extra; };

  if (view.IsAutoSize()) {
    const int room = view.GetParent() ? view.GetParent()->GetWidth() : 0;
    fit_height(room > 0 ? room : natural_width());
    view.SetWidth(natural_width() + shadow_room);
  } else if (view.IsAutoHeight()) {
    fit_height(view.GetWidth());
  } else if (view.IsAutoWidth()) {
    view.SetWidth(natural_width() + shadow_room);
  }
}

}  // namespace gui
