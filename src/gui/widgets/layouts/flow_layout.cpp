#include "gui/widgets/layouts/flow_layout.h"

#include <algorithm>

namespace gui {
namespace {

/// The first of `taken` that `child` would overlap at `position`.
const Rect* FindObstacle(const CView& child, Point position, std::span<const Rect> taken) {
  const Rect place = Rect::FromSize(position.x, position.y, child.GetWidth(), child.GetHeight());
  for (const Rect& obstacle : taken) {
    if (obstacle.Intersects(place)) return &obstacle;
  }
  return nullptr;
}

}  // namespace

void CFlowLayout::Arrange(CView& view) {
  std::vector<CView*> children = Children(view);
  if (corner == Corner::BottomRight) std::reverse(children.begin(), children.end());

  std::vector<Rect> taken;
  taken.reserve(children.size());
  for (const CView* child : children) {
    if (child->KeepsParentLayout()) taken.push_back(child->GetFrame());
  }
  for (CView* child : children) {
    if (child->KeepsParentLayout()) continue;
    Place(*child, corner == Corner::TopLeft ? FlowFromTopLeft(view, *child, taken)
                                            : FlowFromBottomRight(view, *child, taken));
    taken.push_back(child->GetFrame());
  }
  Measure(Children(view));
}

Point CFlowLayout::FlowFromTopLeft(const CView& view, const CView& child,
                                   std::span<const Rect> taken) const {
  // A negative gap would never get past the obstacle.
  const int horizontal_gap = std::max(spacing.horizontal_gap, 0);
  const int vertical_gap = std::max(spacing.vertical_gap, 0);

  Point position = {spacing.left_margin, spacing.top_margin};
  while (const Rect* obstacle = FindObstacle(child, position, taken)) {
    position.x = obstacle->right + horizontal_gap;
    if (position.x + child.GetWidth() > view.GetWidth()) {
      position = {spacing.left_margin, obstacle->bottom + vertical_gap};
    }
  }
  return position;
}

Point CFlowLayout::FlowFromBottomRight(const CView& view, const CView& child,
                                       std::span<const Rect> taken) const {
  constexpr int kRightMargin = 10;
  constexpr int kGap = 15;

  const int rightmost = view.GetWidth() - kRightMargin - child.GetWidth();
  Point position = {rightmost, view.GetHeight() - child.GetHeight()};
  while (const Rect* obstacle = FindObstacle(child, position, taken)) {
    position.x = obstacle->left - kGap - child.GetWidth();
    if (position.x < 0) {
      const int above = obstacle->top - std::max(spacing.vertical_gap, 0) - child.GetHeight();
      position = {spacing.left_margin, above};
    }
  }
  return position;
}

void CFlowLayout::Measure(std::span<CView* const> children) {
  extent_ = 0;
  if (children.empty()) return;
  int top = children.front()->GetY();
  int bottom = top;
  for (const CView* child : children) {
    if (!child->IsVisible()) break;
    top = std::min(top, child->GetFrame().top);
    bottom = std::max(bottom, child->GetFrame().bottom);
  }
  if (bottom != top) extent_ = bottom - top + 2 * spacing.top_margin;
}

}  // namespace gui
