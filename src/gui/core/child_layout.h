#pragma once

#include "gui/core/ref.h"

namespace gui {

class CView;

/// Places the children of the view that it was given to with `CView::SetLayout`.
class ChildLayout : public RefCounted {
 public:
  /// Runs whenever the view or one of its children changes size, place or visibility. The view
  /// does not re-enter it: changes made meanwhile lead to another run afterwards.
  virtual void Arrange(CView& view) = 0;
  virtual void ChildAdded(CView& view, CView& child);
  /// The child is already unlinked, but still alive.
  virtual void ChildRemoved(CView& view, CView& child);
  /// Puts children that were raised or lowered back into the order that the layout keeps, if any.
  virtual void ApplyChildOrder(CView& /*view*/) {}
};

}  // namespace gui
