#pragma once

#include "gui/widgets/axis.h"
#include "gui/widgets/layouts/ordered_layout.h"

namespace gui {

/// Lets the pointer move `child`, or takes that away again.
void SetDraggable(CView& child, bool draggable);

/// A layout whose children the user reorders by dragging. The child that was raised last is the
/// dragged one: it stays inside the view and changes places with every neighbour whose middle it
/// passes.
class ReorderLayout : public OrderedLayout {
 public:
  /// Puts every child on its place, except one that is being dragged.
  void Arrange(CView& view) override;
  void ChildAdded(CView& view, CView& child) override;
  void ChildRemoved(CView& view, CView& child) override;

  /// Ends a drag: settles the dragged child and gives the view's children and the focus chains
  /// the new order, which it returns.
  std::vector<CView*> Drop(CView& view);

  /// Has `child` change places with the one after it, or before it, if there is one.
  void Shift(CView& view, CView& child, bool forward);

 protected:
  /// A visible child and the place that the present order gives it.
  struct Slot {
    CView* child;
    Rect home;
  };

  virtual std::vector<Slot> GetSlots(const CView& view) = 0;
  virtual Axis GetAxis() const = 0;
  /// The nearest position that a dragged child may have.
  virtual Point Confine(const CView& view, const CView& dragged) const = 0;

 private:
  /// Takes the topmost visible child as the dragged one.
  void Track(const CView& view);
  void FollowDrag(CView& view, CView& dragged);
  /// Returns whether `dragged` changed places with a neighbour.
  bool PassNeighbour(CView& view, CView& dragged);

  WeakRef<CView> tracked_;
};

}  // namespace gui
