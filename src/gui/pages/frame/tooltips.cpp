#include "gui/pages/frame/tooltips.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "gui/core/desktop.h"
#include "gui/core/input_manager.h"
#include "gui/core/tooltip.h"
#include "gui/widgets/theme.h"

namespace gui {
namespace {

/// The height of the pointer's picture.
constexpr int kPointerClearance = 32;

void ShowTooltip(uint16_t text) {
  CDesktop& desktop = CDesktop::Instance();
  CTooltip& tooltip = *desktop.GetTooltip();
  CView& view = *tooltip.GetView();
  tooltip.SetText(engine::OwnText(text));

  const Point pointer = CInputManager::Instance().GetPointerPosition();
  const int below = pointer.y + kPointerClearance;
  const bool fits_below = below + view.GetHeight() <= desktop.GetHeight();
  view.SetPosition(std::min(pointer.x, desktop.GetWidth() - view.GetWidth() - theme::Grid(1)),
                   fits_below ? below : pointer.y - view.GetHeight() - theme::Grid(2));
  view.SetVisible(true);
}

}  // namespace

void AddTooltip(PageNode& node, uint16_t text) {
  node.AddStyle({{Property::HoverEvents, true}});
  node.data.on_hover = [text](bool inside) { inside ? ShowTooltip(text) : HideTooltip(); };
}

void HideTooltip() {
  if (CTooltip* tooltip = CDesktop::Instance().GetTooltip()) tooltip->GetView()->SetVisible(false);
}

}  // namespace gui
