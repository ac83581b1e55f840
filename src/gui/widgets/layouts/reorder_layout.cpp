#include "gui/widgets/layouts/reorder_layout.h"

#include <algorithm>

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
  const auto in_this_layout = [self = WeakRef<ReorderLayout>(this)](const WeakRef<CView>& item) {
    CView* parent = item ? item->GetParent() : nullptr;
    return self && parent && parent->GetLayout() == self.get() ? parent : nullptr;
  };
  const auto follow = [=, self = WeakRef<ReorderLayout>(this), item = WeakRef<CView>(&child)] {
    CView* parent = in_this_layout(item);
    // The layout itself moves the others, and the topmost one when it is not under the pointer.
    if (parent && item == self->tracked_ && IsDragged(*item)) self->FollowDrag(*parent, *item);
  };
  // Made last, so that it runs before `follow` when both were notified.
  const auto track = [=, self = WeakRef<ReorderLayout>(this), item = WeakRef<CView>(&child)] {
    if (CView* parent = in_this_layout(item)) self->Track(*parent);
  };
  child.AddListener(Make<CViewListener>(follow), ViewChange::X | ViewChange::Y);
  child.AddListener(Make<CViewListener>(track), ViewChange::Raised);
  Arrange(view);
}

void ReorderLayout::Track(const CView& view) {
  for (CView* child = view.GetLastChild(); child; child = child->GetPrevSibling()) {
    if (!child->IsVisible()) continue;
    tracked_ = child;
    return;
  }
}

void ReorderLayout::ChildRemoved(CView& view, CView& child) {
  SetDraggable(child, false);
  OrderedLayout::ChildRemoved(view, child);
}

std::vector<CView*> ReorderLayout::Drop(CView& view) {
  // The press raised the dragged child. Its last move may have come together with the release.
  Track(view);
  if (const Ref<CView> dragged = tracked_.Lock()) FollowDrag(view, *dragged);
  ApplyChildOrder(view);

  std::vector<CView*> focusable = Children(view);
  std::erase_if(focusable, [](const CView* child) { return !child->IsFocusable(); });
  CControl::FocusChainMove(focusable);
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
  const Axis across = {axis.IsVertical() ? Orientation::Horizontal : Orientation::Vertical};
  const int home = axis.Start(slot->home);
  const int moved = axis.Position(dragged) - home;
  if (moved == 0 || std::abs(moved) < axis.Length(dragged) / 2) return false;
  const bool forward = moved > 0;

  // Of the neighbours that lie that way and whose middle the dragged child's edge has passed,
  // the one nearest its home: a drag that passes several at once thus passes them in turn. Of
  // those on one line across the axis, the one nearest the dragged child.
  const Rect frame = dragged.GetFrame();
  const auto distance = [&](const Slot& other) {
    return std::pair(std::abs(axis.Start(other.home) - home),
                     std::abs(across.Start(other.home) - across.Start(frame)));
  };
  const Slot* passed = nullptr;
  for (const Slot& other : slots) {
    const int start = axis.Start(other.home);
    const int middle = start + axis.Length(other.home) / 2;
    const bool that_way = forward ? start > home : start < home;
    const bool reached = forward ? axis.End(frame) >= middle : axis.Start(frame) <= middle;
    if (!that_way || !reached) continue;
    if (!passed || distance(other) < distance(*passed)) passed = &other;
  }
  if (!passed) return false;

  std::vector<CView*>& order = Children(view);
  std::iter_swap(std::ranges::find(order, &dragged), std::ranges::find(order, passed->child));
  return true;
}

}  // namespace gui
