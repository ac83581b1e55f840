#include "gui/widgets/layouts/reorder_layout.h"

#include <algorithm>

#include "gui/core/focus.h"
#include "gui/widgets/control.h"

namespace gui {
namespace {

bool IsDragged(const CView& child) {
  CControl* control = ControlOf(&child);
  return control && control->GetMoveTracker().IsDragging();
}

}  // namespace

void SetDraggable(CView& child, bool draggable) {
  CControl* control = ControlOf(&child);
  if (control) control->move_by_drag = draggable;
  const bool drags_otherwise = control && (control->resize_by_drag || control->fling_scroll);
  child.SetAcceptsPointer(draggable || drags_otherwise);
  child.SetKeepParentLayout(draggable);
}

void ReorderLayout::Arrange(CView& view) {
  for (const Slot& slot : GetSlots(view)) {
    if (!IsDragged(*slot.child)) Place(*slot.child, {slot.home.left, slot.home.top});
  }
}

void ReorderLayout::ChildAdded(CView& view, CView& child) {
  SetDraggable(child, true);
  const auto follow = [self = WeakRef<ReorderLayout>(this), item = WeakRef<CView>(&child)] {
    CView* parent = item ? item->GetParent() : nullptr;
    if (self && parent && parent->GetLayout() == self.get() && IsDragged(*item)) {
      self->FollowDrag(*parent, *item);
    }
  };
  child.AddListener(Make<CViewListener>(follow), ViewChange::X | ViewChange::Y);
  Arrange(view);
}

void ReorderLayout::ChildRemoved(CView& view, CView& child) {
  SetDraggable(child, false);
  OrderedLayout::ChildRemoved(view, child);
}

std::vector<CView*> ReorderLayout::Drop(CView& view) {
  // The press raised the dragged child. Its last move may have come together with the release.
  if (CView* top = view.GetLastChild(); top && top->IsVisible()) FollowDrag(view, *top);
  ApplyChildOrder(view);

  std::vector<CView*> focusable = Children(view);
  std::erase_if(focusable, [](const CView* child) { return !child->IsFocusable(); });
  BroadcastMoveRange(focusable);
  return Children(view);
}

void ReorderLayout::Shift(CView& view, CView& child, bool forward) {
  std::vector<CView*>& order = Children(view);
  const auto place = std::ranges::find(order, &child);
  if (place == order.end() || place == (forward ? order.end() - 1 : order.begin())) return;
  std::iter_swap(place, forward ? place + 1 : place - 1);
  Arrange(view);
}

void ReorderLayout::FollowDrag(CView& view, CView& dragged) {
  Place(dragged, Confine(view, dragged));
  // Children of unequal sizes could change places back and forth for ever.
  size_t passes = Children(view).size();
  while (passes > 0 && PassNeighbour(view, dragged)) --passes;
  Arrange(view);
}

bool ReorderLayout::PassNeighbour(CView& view, CView& dragged) {
  const std::vector<Slot> slots = GetSlots(view);
  const auto slot = std::ranges::find(slots, &dragged, &Slot::child);
  if (slot == slots.end()) return false;

  const Axis axis = GetAxis();
  const int moved = axis.Position(dragged) - axis.Start(slot->home);
  if (moved == 0 || std::abs(moved) < axis.Length(dragged) / 2) return false;
  const bool forward = moved > 0;
  if (slot == (forward ? slots.end() - 1 : slots.begin())) return false;

  const Slot& neighbour = slot[forward ? 1 : -1];
  const bool on_another_row = neighbour.row != slot->row;
  const int middle = axis.Start(neighbour.home) + axis.Length(neighbour.home) / 2;
  const Rect frame = dragged.GetFrame();
  if (on_another_row || (forward ? axis.End(frame) < middle : axis.Start(frame) > middle)) {
    return false;
  }

  std::vector<CView*>& order = Children(view);
  std::iter_swap(std::ranges::find(order, &dragged), std::ranges::find(order, neighbour.child));
  return true;
}

}  // namespace gui
