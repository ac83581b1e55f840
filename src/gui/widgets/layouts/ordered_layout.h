#pragma once

#include <vector>

#include "gui/core/view.h"

namespace gui {

/// A layout that remembers the order in which its children came. Raising a child, as an open
/// drop-down or a drag does, thus changes what lies on top but not what lies where.
class OrderedLayout : public ChildLayout {
 public:
  void ChildRemoved(CView& view, CView& child) override;
  /// Relinks the view's children in the layout's order, then arranges them.
  void ApplyChildOrder(CView& view) override;

 protected:
  /// All children of `view`, in the layout's order.
  std::vector<CView*>& Children(const CView& view);
  /// Moves `child` unless it is already there.
  static void Place(CView& child, Point position);

 private:
  std::vector<CView*> children_;
};

}  // namespace gui
