#include "gui/core/separator_line.h"

#include "gui/core/canvas.h"

namespace gui {

void CSeparatorLine::Paint(Canvas& canvas) {
  const Rect bounds = GetView()->GetBounds();
  const int width = bounds.Width();
  const int height = bounds.Height();
  const Color color = GetView()->GetTextColour();
  const auto fade = [&](int center_x, int radius, Color edge_color) {
    const RadialGradient gradient = {At(center_x, height / 2), static_cast<float>(radius),
                                     edge_color};
    canvas.FillRect(bounds, {.color = color, .gradient = gradient});
  };

  switch (style) {
    case Style::Hairline:
      return canvas.FillRect({vertical ? width - 1 : 0, vertical ? 0 : height - 1, width, height},
                             {.color = color});
    case Style::Bar: return canvas.FillRect(bounds, {.color = color});
    case Style::FadeToLeft: return fade(width, width, kTransparent);
    case Style::FadeToRight: return fade(0, width, WithAlpha(color, 0));
    case Style::FadeToEnds: return fade(width / 2, width / 2, kTransparent);
  }
}

}  // namespace gui
