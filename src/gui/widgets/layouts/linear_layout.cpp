#include "gui/widgets/layouts/linear_layout.h"

namespace gui {

void CLinearLayout::Arrange(CView& view) {
  const Axis axis = {orientation};
  int position = start;
  for (CView* child : Children(view)) {
    if (!child->IsVisible() || child->KeepsParentLayout()) continue;
    axis.SetPosition(*child, position);
    position += axis.Length(*child) + gap;
  }
}

}  // namespace gui
