#include "gui/widgets/controls/buttons/button.h"

#include <utility>

#include "gui/core/desktop.h"

namespace gui {

void CButton::ApplyProperty(const PropertyNode& node) {
  switch (node.id) {
    case Property::AutoHeight:
      // The caption keeps its width and grows downwards, and its box with it.
      caption_->GetView()->SetAutoSize(false);
      caption_box_->SetAutoHeight(true);
      break;
    case Property::WrapCaption:
      caption_->GetView()->SetAutoSize(false);
      caption_->GetView()->SetAutoHeight(true);
      break;
    case Property::ActivateOnFocus: activate_on_focus_ = node.value.Flag(); break;
    case Property::ActivateUnfocusable: activate_unfocusable_ = node.value.Flag(); break;
    case Property::HoverEvents: hover_events_ = node.value.Flag(); break;
    default: CButtonBase::ApplyProperty(node);
  }
}

void CButton::Activate() {
  const Ref<CButton> alive = this;
  Fire();
  UpdateVisualState();
}

void CButton::Fire() {
  ReportPointerLeft();
  if (GetActionData() && (GetView()->IsFocusable() || activate_unfocusable_)) {
    Report({ControlEventCode::Activate});
  }
}

void CButton::ReportPointerLeft() {
  if (hover_events_) ReportAction({ControlEventCode::PointerLeft, WidgetValue::FromNumber(1)});
}

void CButton::OnClick(const PointerEvent&) {
  if (IsOperable() && !activate_on_focus_) Activate();
}

void CButton::OnEnter(const PointerEvent& event) {
  if (!IsOperable() || hovered_) return;
  CButtonBase::OnEnter(event);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the parent view hears of the pointer too.
  CWidget::OnEnter(event);
  if (hover_events_) ReportAction({ControlEventCode::PointerEntered, WidgetValue::FromNumber(0)});
}

void CButton::OnLeave(const PointerEvent& event) {
  if (!IsOperable() && !hovered_) return;
  CButtonBase::OnLeave(event);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the parent view hears of the pointer too.
  CWidget::OnLeave(event);
  ReportPointerLeft();
}

bool CButton::OnEvent(ActionCode action) {
  if (action != ActionCode::Enter) return CControl::OnEvent(action);
  if (IsOperable()) Activate();
  return true;
}

void CButton::OnFocusIn() {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the look follows once, at the end.
  CControl::OnFocusIn();
  if (!activate_on_focus_) {
    ReportAction({ControlEventCode::FocusIn, WidgetValue::FromNumber(1)});
  } else if (IsOperable()) {
    Activate();
  }
  UpdateVisualState();
}

void CButton::OnFocusOut() {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the look follows once, at the end.
  CControl::OnFocusOut();
  if (std::exchange(hovered_, false)) SetPointerShape(PointerShape::Arrow);
  ReportPointerLeft();
  ReportAction({ControlEventCode::FocusOut, WidgetValue::FromNumber(0)});
  UpdateVisualState();
}

}  // namespace gui
