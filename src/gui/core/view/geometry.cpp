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

}  // namespace

Rect CView::GetRect() const {
  int x = x_;
  int y = y_;
  for (const CView* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    x += ancestor->x_;
    y += ancestor->y_;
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
    surface_.reset();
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
  if (arranging_) return;

  const Ref<CView> hold = this;
  const Ref<ChildLayout> layout = layout_;
  arranging_ = true;
  for (int run = 0; run < kMaxLayoutRuns && std::exchange(arrange_again_, false); ++run) {
    layout->Arrange(*this);
  }
  arranging_ = false;
  if (std::exchange(auto_size_postponed_, false)) AutoSize();
}

void CView::Relayout() {
  Arrange();
  NotifyListeners(ViewChange::LaidOut);
}

void CView::ChildMoved(bool relayout) {
  if (arranging_) {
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
  if (right != width_ && (auto_size_ || auto_width_)) SetWidth(right);
  if (bottom != height_ && (auto_size_ || auto_height_)) SetHeight(bottom);
}

}  // namespace gui
