#include "gui/widgets/layouts/tree_layout.h"

namespace gui {

void CTreeLayout::Arrange(CView& view) {
  int y = spacing.top_margin;
  extent_ = 0;
  for (CView* child : Children(view)) {
    if (!child->IsVisible()) continue;
    Place(*child, {spacing.left_margin + kIndent, y});
    extent_ = y + child->GetHeight() + spacing.top_margin;
    y += child->GetHeight() + spacing.vertical_gap;
  }
}

}  // namespace gui
