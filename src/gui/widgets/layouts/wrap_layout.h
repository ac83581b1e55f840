#pragma once

#include "gui/widgets/layouts/reorder_layout.h"
#include "gui/widgets/layouts/spacing.h"

namespace gui {

/// Rows of draggable children, wrapped at the view's width. A drag reorders within a row.
class CWrapLayout final : public ReorderLayout {
 public:
  Spacing spacing;

 private:
  std::vector<Slot> GetSlots(const CView& view) override;
  Axis GetAxis() const override { return kHorizontalAxis; }
  Point Confine(const CView& view, const CView& dragged) const override;
};

}  // namespace gui
