#include "gui/widgets/layouts/wrap_layout.h"

namespace gui {

std::vector<ReorderLayout::Slot> CWrapLayout::GetSlots(const CView& view) {
  std::vector<Slot> slots;
  Point next = {spacing.left_margin, spacing.top_margin};
  int row_height = 0;
  for (CView* child : Children(view)) {
    if (!child->IsVisible()) continue;
    const int step = child->GetWidth() + spacing.horizontal_gap;
    if (view.GetWidth() < next.x + step) {
      next = {spacing.left_margin, next.y + row_height + spacing.vertical_gap};
      row_height = 0;
    }
    slots.push_back({child, Rect::FromSize(next.x, next.y, child->GetWidth(), child->GetHeight())});
    row_height = std::max(row_height, child->GetHeight());
    next.x += step;
  }
  return slots;
}

Point CWrapLayout::Confine(const CView& view, const CView& dragged) const {
  const auto inside = [&](Axis axis, int margin) {
    const int last = axis.Length(view) - margin - axis.Length(dragged);
    return std::max(margin, std::min(axis.Position(dragged), last));
  };
  return {inside(kHorizontalAxis, spacing.left_margin), inside(kVerticalAxis, spacing.top_margin)};
}

}  // namespace gui
