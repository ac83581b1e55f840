#include "gui/pages/frame/tooltips.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/core/desktop.h"
#include "gui/core/screen_scale.h"
#include "gui/core/tooltip.h"
#include "gui/pages/page_looks.h"
#include "gui/widgets/theme.h"

namespace gui {
namespace {

constexpr int kWidestTip = 720;

/// Beside a control of the header bar, in the bar and not over the titles below it; below other
/// controls, or above them where the screen ends. Always inside the screen.
void ShowTooltip(const CView& control, uint16_t text) {
  CDesktop& desktop = CDesktop::Instance();
  CTooltip& tooltip = *desktop.GetTooltip();
  CView& view = *tooltip.GetView();
  const Rect place = control.GetRect();
  const int gap = ScaleY(theme::Grid(1) / 2);
  // Beside a header button the tip may be wide, so that its lines stay few.
  const bool in_header = place.bottom <= ScaleY(kHeaderHeight);
  const int wrap_width =
      std::min(ScaleX(kWidestTip), place.left - 2 * gap - ScaleX(theme::Grid(2)));
  tooltip.SetText(engine::OwnText(text), in_header ? wrap_width : 0);

  const int width = view.GetWidth(), height = view.GetHeight();
  Point at = {place.left, place.bottom + gap};
  if (in_header) {
    at = {place.left - gap - width, (place.top + place.bottom - height) / 2};
    if (at.x < gap) at.x = place.right + gap;
  } else if (at.y + height > desktop.GetHeight()) {
    at.y = place.top - height - gap;
  }
  view.SetPosition(std::clamp(at.x, gap, desktop.GetWidth() - width - gap),
                   std::clamp(at.y, gap, desktop.GetHeight() - height - gap));
  view.SetVisible(true);
  view.Raise();
}

}  // namespace

void AddTooltip(PageNode& node, uint16_t text) {
  node.AddStyle({{Property::HoverEvents, true}});
  node.data.on_hover = [&node, text](bool inside) {
    if (inside && node.view) return ShowTooltip(*node.view, text);
    HideTooltip();
  };
}

void HideTooltip() {
  if (CTooltip* tooltip = CDesktop::Instance().GetTooltip()) tooltip->GetView()->SetVisible(false);
}

}  // namespace gui
