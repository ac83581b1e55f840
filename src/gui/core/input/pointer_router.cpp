/*
 * Translates pointer positions into events for the views below the current root. A press remembers
 * its view, moves go to that view as drags, and a release ends the press and may become a click
 * that also shifts the focus. Hover is tracked only while nothing is pressed. Since handlers can
 * remove views, members are weak, and views are locked or checked again around the calls.
 */
#include "gui/core/input/pointer_router.h"

#include <cstdlib>

#include "gui/core/input_manager.h"
#include "gui/core/view.h"

namespace gui {
namespace {

/// How far from the press, in each direction, a release still counts as a click.
constexpr int kClickTolerance = 20;

PointerEvent EventFor(const CView* view, Point position, CView* target) {
  // Without a view the position stays as it is. With a view at (100, 50), position (130, 70)
  // becomes (30, 20).
  const Rect rect = view ? view->GetRect() : Rect();
  return {position.x - rect.left, position.y - rect.top, target};
}

}  // namespace

CPointerRouter& CPointerRouter::Instance() {
  static auto& router = *new CPointerRouter;
  return router;
}

CPointerRouter::CPointerRouter() {
  CInputManager::Instance().PointerListeners().Add(this);
  // This makes the broadcasts to key listeners reach the focus chain.
  CInputManager::Instance().KeyListeners().Add(&focus_chain_);
}

// Also saves a null root, so the first PopRoot leads back to having none.
void CPointerRouter::PushRoot(CView* root) { earlier_roots_.push_back(std::exchange(root_, root)); }

void CPointerRouter::PopRoot() {
  if (earlier_roots_.empty()) return;
  root_ = earlier_roots_.back();
  earlier_roots_.pop_back();
  // The views of the closed root are forgotten without a Leave or LeftUp event.
  pressed_view_ = nullptr;
  hover_view_ = nullptr;
}

Ref<CView> CPointerRouter::HitTest(Point position) const {
  return root_ ? root_->HitTest(position.x, position.y) : nullptr;
}

void CPointerRouter::Move(Point position) {
  // Any reported move rules out a click, however short it is. The tolerance matters for a release
  // at another position with no move in between.
  press_position_.reset();
  pointer_seen_ = true;
  const Ref<CView> hit = HitTest(position);
  if (hover_view_ && hover_view_.get() != hit.get()) {
    // The hover is cleared first, so the Leave handler already finds none.
    const Ref<CView> left = std::exchange(hover_view_, nullptr).Lock();
    left->Leave(EventFor(left, position, left));
  }

  if (pressed_view_) {
    pressed_view_->Drag(EventFor(pressed_view_, position, hit));
  } else if (IsWithin(hit, root_)) {
    hover_view_ = hit;
    hit->Enter(EventFor(hit, position, hit));
  }
}

void CPointerRouter::Rest(Point position) {
  if (!pointer_seen_ || pressed_view_) return;
  const Ref<CView> hit = HitTest(position);
  const Ref<CView> hovered = hover_view_.Lock();
  // Unlike Move, this sends no further Enter to a view that is already hovered.
  if (hovered.get() == hit.get()) return;
  hover_view_ = nullptr;
  if (hovered) hovered->Leave(EventFor(hovered, position, hovered));
  if (!IsWithin(hit, root_)) return;
  hover_view_ = hit;
  hit->Enter(EventFor(hit, position, hit));
}

void CPointerRouter::LeftDown(Point position) {
  const Ref<CView> hit = HitTest(position);
  if (!hit) return;
  pressed_view_ = hit;
  pressed_by_right_button_ = false;
  press_position_ = position;
  hit->LeftDown(EventFor(hit, position, hit));
}

void CPointerRouter::LeftUp(Point position) {
  // The limits are inclusive: after a press at (100, 100), a release at (120, 80) is a click and
  // one at (121, 100) is not.
  Release(position, press_position_ &&
                        std::abs(position.x - press_position_->x) <= kClickTolerance &&
                        std::abs(position.y - press_position_->y) <= kClickTolerance);
}

// The pressed view still gets its LeftUp, but no Click.
void CPointerRouter::Cancel() { Release({0, 0}, false); }

void CPointerRouter::Release(Point position, bool is_click) {
  press_position_.reset();
  // The press ends before any handler runs, so a handler that causes another release finds nothing
  // pressed.
  const Ref<CView> pressed = std::exchange(pressed_view_, nullptr).Lock();
  if (!pressed) return;
  const Ref<CView> hit = HitTest(position);
  // GetFocused would not do here, because it gives the focus to the first enabled view when there
  // is none.
  CView* focused = focus_chain_.Navigate(FocusTarget::Focused);
  const bool focus_is_elsewhere = focused && focused != pressed;

  if (focus_is_elsewhere) focused->Drop(EventFor(hit, position, hit));
  pressed->LeftUp(EventFor(pressed, position, hit));
  // A view that one of the handlers removed is not clicked any more.
  if (!is_click || !IsWithin(pressed, root_)) return;
  // A click moves an existing focus but sets none if no view has it. The change runs focus
  // handlers, hence the second check before Click.
  if (focus_is_elsewhere) focus_chain_.SetFocus(pressed);
  if (IsWithin(pressed, root_)) pressed->Click(EventFor(pressed, position, hit));
}

void CPointerRouter::RightDown(Point position) {
  // No event is sent, but moves now reach this view as drags until the button is released.
  pressed_view_ = HitTest(position);
  pressed_by_right_button_ = true;
}

void CPointerRouter::RightUp(Point) {
  // A press by another button that came after the right one stays in force.
  if (pressed_by_right_button_) pressed_view_ = nullptr;
}

void CPointerRouter::FurtherButtonDown(FurtherButton button, Point position) {
  const Ref<CView> hit = HitTest(position);
  if (!hit) return;
  pressed_view_ = hit;
  pressed_by_right_button_ = false;
  hit->FurtherButtonDown(button, EventFor(hit, position, hit));
}

void CPointerRouter::ThirdButton(Point position) {
  if (const Ref<CView> hit = HitTest(position)) hit->ThirdButton(EventFor(hit, position, hit));
}

}  // namespace gui
