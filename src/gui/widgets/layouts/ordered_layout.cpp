#include "gui/widgets/layouts/ordered_layout.h"

#include <algorithm>

#include "gui/widgets/axis.h"

namespace gui {

void OrderedLayout::ChildRemoved(CView& view, CView& child) {
  // Rows leave from the end as a rule, so the search starts there. The view arranges what is
  // left, or leaves that to the end of the batch that it is in.
  const auto place = std::find(children_.rbegin(), children_.rend(), &child);
  if (place != children_.rend()) children_.erase(std::next(place).base());
  view.Arrange();
}

void OrderedLayout::ApplyChildOrder(CView& view) {
  const CView* in_place = view.GetFirstChild();
  for (CView* child : Children(view)) {
    if (in_place && child == in_place) {
      in_place = child->GetNextSibling();
      continue;
    }
    // From the first child that is out of place, all must be linked again.
    in_place = nullptr;
    view.BringChildToFront(child);
  }
  view.Relayout();
}

std::vector<CView*>& OrderedLayout::Children(const CView& view) {
  size_t count = 0;
  for (const CView* child = view.GetFirstChild(); child; child = child->GetNextSibling()) ++count;

  const auto known = static_cast<ptrdiff_t>(children_.size());
  for (CView* child = view.GetLastChild(); child && children_.size() < count;
       child = child->GetPrevSibling()) {
    const auto end = children_.begin() + known;
    if (std::find(children_.begin(), end, child) == end) children_.insert(end, child);
  }
  return children_;
}

void OrderedLayout::Place(CView& child, Point position) {
  kHorizontalAxis.SetPosition(child, position.x);
  kVerticalAxis.SetPosition(child, position.y);
}

}  // namespace gui
