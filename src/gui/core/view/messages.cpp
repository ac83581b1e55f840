// How a view hands events and commands to its owner.

#include "gui/core/view.h"
#include "gui/core/widget.h"

namespace gui {
namespace {

/// Calls a handler of the owner of `view`, if there is one. Whatever the handler removes, the view
/// and its ancestors last until it has returned.
template <typename Result, typename... Parameters, typename... Arguments>
Result Deliver(CView* view, Result (CWidget::*handler)(Parameters...),
               const Arguments&... arguments) {
  // With no view or no owner the result is a value-initialised one, so KeyEvent answers false and
  // the key counts as not handled.
  if (!view || !view->GetOwner()) return Result();
  const auto hold = view->GetLineage();
  return (view->GetOwner()->*handler)(arguments...);
}

// The search starts at the view itself and gives null when nothing up to the root has an owner,
// which Deliver accepts.
CView* NearestOwned(CView* view) {
  while (view && !view->GetOwner()) view = view->GetParent();
  return view;
}

}  // namespace

void CView::Command(WidgetCommand command) { Deliver(this, &CWidget::OnCommand, command); }

// The owner hears the command before the children do. The loop runs over a copied list of
// references, so handlers may add or remove children; one added meanwhile is not visited.
void CView::BroadcastCommand(WidgetCommand command) {
  // The hold inside Deliver ends when Command returns, yet the loop still needs this view.
  const Ref<CView> hold = this;
  Command(command);
  for (const Ref<CView>& child : GetChildren()) {
    // An earlier handler may have removed this child or moved it elsewhere.
    if (child->parent_ == this) child->BroadcastCommand(command);
  }
}

// Starting at the parent keeps the command from this view's own owner.
void CView::BubbleCommand(WidgetCommand command) {
  Deliver(NearestOwned(parent_), &CWidget::OnCommand, command);
}

bool CView::KeyEvent(ActionCode action) { return Deliver(this, &CWidget::OnEvent, action); }

void CView::FocusIn() { Deliver(this, &CWidget::OnFocusIn); }

void CView::FocusOut() { Deliver(this, &CWidget::OnFocusOut); }

void CView::Timer(int timer_id) { Deliver(this, &CWidget::OnTimer, timer_id); }

void CView::Click(const PointerEvent& event) { Deliver(this, &CWidget::OnClick, event); }

void CView::ThirdButton(const PointerEvent& event) {
  Deliver(this, &CWidget::OnThirdButton, event);
}

void CView::Drag(const PointerEvent& event) { Deliver(this, &CWidget::OnDrag, event); }

// Unlike Click, which is dropped if this view has no owner, a press climbs to the nearest owned
// view.
void CView::LeftDown(const PointerEvent& event) {
  Deliver(NearestOwned(this), &CWidget::OnLeftDown, event);
}

void CView::LeftUp(const PointerEvent& event) {
  Deliver(NearestOwned(this), &CWidget::OnLeftUp, event);
}

void CView::Drop(const PointerEvent& event) {
  Deliver(NearestOwned(this), &CWidget::OnDrop, event);
}

void CView::Enter(const PointerEvent& event) {
  Deliver(NearestOwned(this), &CWidget::OnEnter, event);
}

void CView::Leave(const PointerEvent& event) {
  Deliver(NearestOwned(this), &CWidget::OnLeave, event);
}

}  // namespace gui
