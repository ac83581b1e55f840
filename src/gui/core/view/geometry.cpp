// The view's position and size, and what follows from changing them.

#include <algorithm>

#include "gui/core/compositing/surface.h"
#include "gui/core/screen.h"
#include "gui/core/view.h"
#include "gui/core/widget.h"

namespace gui {
namespace {

/// A layout that has not settled after this many runs in a row never will.
constexpr int kMaxLayoutRuns = 8;

int AlignedPosition(Align align, int room, int extent, int margin) {
  if (align == Align::Center) return (room - extent) / 2;
  return align == Align::End ? room - margin - extent : margin;
}

/// How far to move the span from `start` to `end` to bring it between `min` and `max`.
int DistanceToFit(int start, int end, int min, int max) {
  if (start < min) return min - start;
  return end > max ? max - end : 0;
}

}  // namespace

Rect CView::GetRect() const {
  int x = x_;
  int y = y_;
  for (const CView* origin = origin_view_; origin; origin = origin->origin_view_) {
    x += origin->x_;
    y += origin->y_;
  }
  return Rect::FromSize(x, y, width_, height_);
}

bool CView::IsOnScreen() const { return GetRect().Intersects(CScreen::Instance().GetRect()); }

void CView::SetX(int x) { Move(x_, x, ViewChange::X, &CWidget::OnXChanged); }

void CView::SetY(int y) { Move(y_, y, ViewChange::Y, &CWidget::OnYChanged); }

void CView::SetWidth(int width) {
  Resize(width_, width, ViewChange::Width, &CWidget::OnWidthChanged);
}

void CView::SetHeight(int height) {
  Resize(height_, height, ViewChange::Height, &CWidget::OnHeightChanged);
}

void CView::SetPosition(int x, int y) {
  SetX(x);
  SetY(y);
}

void CView::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::Move(int& coordinate, int value, ViewChange change, void (CWidget::*notify)()) {
  const Ref<CView> hold = this;
  const bool changed = coordinate != value;
  if (changed) {
    ExposeSubtree();
    coordinate = value;
    ExposeSubtree();
  }
  NotifyListeners(change);
  if (owner_) (owner_->*notify)();
  if (changed && parent_) parent_->ChildMoved(!keep_parent_layout_);
}

void CView::Resize(int& extent, int value, ViewChange change, void (CWidget::*notify)()) {
  const Ref<CView> hold = this;
  const bool changed = extent != value;
  if (changed) {
    ExposeSubtree();
    extent = value;
    DestroySurface(surface_);
    subtree_picture_ = nullptr;
    ExposeSubtree();
  }
  Arrange();
  if (parent_) parent_->Relayout();
  AlignSubtree();
  Invalidate();
  NotifyListeners(change);
  if (owner_) (owner_->*notify)();
  if (changed && parent_) parent_->ChildMoved(!keep_parent_layout_);
  if (keep_inside_) KeepInside();
}

void CView::AdoptOrigin() {
  CView* content = parent_->content_view_;
  const bool use_content = content && content != this && !origin_view_ && !own_origin_;
  SetOriginView(use_content ? content : parent_);
}

void CView::SetOriginView(CView* view) {
  for (const CView* origin = view; origin; origin = origin->origin_view_) {
    if (origin == this) return;
  }
  if (origin_view_) ExposeSubtree();
  origin_view_ = view;
  if (view && view != parent_) view->is_foreign_origin_ = true;
  ExposeSubtree();
  Invalidate();
  SetPosition(x_, y_);
}

void CView::SetHAlign(Align align) {
  h_align_ = align;
  AlignSubtree();
  Invalidate();
}

void CView::SetVAlign(Align align) {
  v_align_ = align;
  AlignSubtree();
  Invalidate();
}

void CView::AlignSubtree() {
  const auto applies = [this](Align align) {
    return align == Align::Start || (align != Align::None && parent_);
  };
  if (applies(h_align_)) {
    SetX(AlignedPosition(h_align_, parent_ ? parent_->width_ : 0, width_, h_margin_));
  }
  if (applies(v_align_)) {
    SetY(AlignedPosition(v_align_, parent_ ? parent_->height_ : 0, height_, v_margin_));
  }
  for (Ref<CView> child = first_child_; child; child = child->next_sibling_) child->AlignSubtree();
}

void CView::SetLayout(Ref<ChildLayout> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  Arrange();
}

void CView::Arrange() {
  if (!layout_) return;
  arrange_again_ = true;
  if (arranging_ || layout_holds_ > 0) return;

  const Ref<CView> hold = this;
  const Ref<ChildLayout> layout = layout_;
  arranging_ = true;
  for (int run = 0; run < kMaxLayoutRuns && std::exchange(arrange_again_, false); ++run) {
    layout->Arrange(*this);
  }
  arranging_ = false;
  if (std::exchange(auto_size_postponed_, false)) AutoSize();
}

void ChildLayout::ChildAdded(CView& view, CView& /*child*/) { view.Arrange(); }

void ChildLayout::ChildRemoved(CView& view, CView& /*child*/) { view.Arrange(); }

void CView::Relayout() {
  Arrange();
  if (layout_holds_ > 0) {
    laid_out_postponed_ = true;
    return;
  }
  NotifyListeners(ViewChange::LaidOut);
}

CView::LayoutBatch::LayoutBatch(CView* view) : view_(view) {
  if (view_) ++view_->layout_holds_;
}

CView::LayoutBatch::~LayoutBatch() {
  if (view_) view_->ReleaseLayout();
}

void CView::ReleaseLayout() {
  if (--layout_holds_ > 0) return;
  const Ref<CView> hold = this;
  if (arrange_again_) Arrange();
  if (!arranging_ && std::exchange(auto_size_postponed_, false)) AutoSize();
  if (std::exchange(laid_out_postponed_, false)) NotifyListeners(ViewChange::LaidOut);
}

void CView::ChildMoved(bool relayout) {
  if (arranging_ || layout_holds_ > 0) {
    auto_size_postponed_ = true;
  } else {
    AutoSize();
  }
  if (relayout) Relayout();
}

void CView::AutoSize() {
  if (!auto_size_ && !auto_width_ && !auto_height_) return;
  int right = 0;
  int bottom = 0;
  for (const CView* child = first_child_; child; child = child->next_sibling_) {
    if (!child->visible_) continue;
    right = std::max(right, child->x_ + child->width_);
    bottom = std::max(bottom, child->y_ + child->height_);
  }
  // The extra widths are added on top, so the width is compared with the sum.
  const int width = right + extra_width_1_ + extra_width_2_;
  if (width != width_ && (auto_size_ || auto_width_)) SetWidth(width);
  if (bottom != height_ && (auto_size_ || auto_height_)) SetHeight(bottom);
}

CView* CView::FindClipAncestor() const {
  for (CView* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (ancestor->clip_children_) return ancestor;
  }
  return CScreen::Instance().GetMainView();
}

void CView::KeepInside() {
  const CView* ancestor = FindClipAncestor();
  if (!ancestor) return;
  const Rect room = ancestor->GetRect();
  const Rect rect = GetRect();
  if (room.Contains(rect)) return;
  SetPosition(x_ + DistanceToFit(rect.left, rect.right, room.left, room.right),
              y_ + DistanceToFit(rect.top, rect.bottom, room.top, room.bottom));
}

}  // namespace gui
