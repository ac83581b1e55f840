/*
 * Ties a widget to its view and passes pointer events that a widget does not override on to the
 * parent view. SetView keeps the pointers on both sides in step, and its null case is where a
 * widget ends.
 */
#include "gui/core/widget.h"

#include <utility>

namespace gui {

// The reference that the new view starts with is the one that `Make` adopts for the widget.
CWidget::CWidget(CView* parent) : view_(nullptr) { SetView(new CView(parent)); }

void CWidget::SetView(CView* view) {
  if (view_ && !view) {
    delete this;
    return;
  }
  if (view == view_ || (view && view->GetOwner())) return;
  // The pointer must change first: the former view refuses to drop an owner that still points to
  // it, and the new one refuses an owner that does not.
  CView* former = std::exchange(view_, view);
  if (former) former->SetOwner(nullptr);
  if (view) view->SetOwner(this);
}

void CWidget::OnLeftDown(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->LeftDown(event);
}

void CWidget::OnLeftUp(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->LeftUp(event);
}

void CWidget::OnDrop(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->Drop(event);
}

void CWidget::OnClick(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->Click(event);
}

void CWidget::OnThirdButton(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->ThirdButton(event);
}

void CWidget::OnEnter(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->Enter(event);
}

void CWidget::OnLeave(const PointerEvent& event) {
  if (CView* parent = view_->GetParent()) parent->Leave(event);
}

}  // namespace gui
