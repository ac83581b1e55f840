#pragma once

#include "gui/widgets/layouts/reorder_layout.h"

namespace gui {

/// One column or row of draggable children. A dragged child stays on its axis.
class CDragListLayout final : public ReorderLayout {
 public:
  void ChildAdded(CView& view, CView& child) override;
  void SetOrientation(const CView& view, Orientation orientation);
  /// The length of the visible children with the start offset at both ends; 0 without any.
  int GetExtent(const CView& view);
  /// The children in their present order.
  std::vector<CView*> GetOrder(const CView& view) { return Children(view); }

  int start = 0;
  int gap = 0;

 private:
  std::vector<Slot> GetSlots(const CView& view) override;
  Axis GetAxis() const override { return axis_; }
  Point Confine(const CView& view, const CView& dragged) const override;
  void HoldOnAxis(const CView& child) const;

  Axis axis_ = kVerticalAxis;
};

}  // namespace gui
