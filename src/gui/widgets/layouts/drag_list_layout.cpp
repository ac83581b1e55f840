#include "gui/widgets/layouts/drag_list_layout.h"

#include "gui/widgets/control.h"

namespace gui {

int CDragListLayout::GetExtent(const CView& view) {
  const std::vector<Slot> slots = GetSlots(view);
  if (slots.empty()) return 0;
  // A hidden first child leaves its room before the others; a hidden last one takes none.
  const CView* first = view.GetFirstChild();
  const int from = first && first->IsVisible() ? GetAxis().Start(slots.front().home) : 0;
  return GetAxis().End(slots.back().home) - from + 2 * start;
}

void CDragListLayout::SetOrientation(const CView& view, Orientation orientation) {
  axis_ = {orientation};
  for (const CView* child : Children(view)) HoldOnAxis(*child);
}

void CDragListLayout::ChildAdded(CView& view, CView& child) {
  HoldOnAxis(child);
  ReorderLayout::ChildAdded(view, child);
}

void CDragListLayout::HoldOnAxis(const CView& child) const {
  if (CControl* control = ControlOf(&child)) {
    control->GetMoveTracker().axes = axis_.IsVertical() ? DragAxes::Vertical : DragAxes::Horizontal;
  }
}

std::vector<ReorderLayout::Slot> CDragListLayout::GetSlots(const CView& view) {
  std::vector<Slot> slots;
  int position = start;
  for (CView* child : Children(view)) {
    if (!child->IsVisible()) continue;
    const Point home = axis_.WithPosition(*child, position);
    slots.push_back({child, Rect::FromSize(home.x, home.y, child->GetWidth(), child->GetHeight())});
    position += axis_.Length(*child) + gap;
  }
  return slots;
}

Point CDragListLayout::Confine(const CView& view, const CView& dragged) const {
  const int last = axis_.Length(view) - start - axis_.Length(dragged);
  const Limits inside = {start, std::max(start, last)};
  return axis_.WithPosition(dragged, inside.Clamp(axis_.Position(dragged)));
}

}  // namespace gui
