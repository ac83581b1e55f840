#include "gui/widgets/responsive_control.h"

namespace gui {

void CResponsiveControl::SetState(ControlState state) {
  CControl::SetState(state);
  if (state != ControlState::Hidden) UpdateVisualState();
}

void CResponsiveControl::OnEnter(const PointerEvent& event) {
  if (!IsOperable() || hovered_) return;
  CControl::OnEnter(event);
  UpdateVisualState();
}

void CResponsiveControl::OnLeave(const PointerEvent& event) {
  // A control that was disabled under the pointer must still learn that the pointer is gone.
  if (!IsOperable() && !hovered_) return;
  CControl::OnLeave(event);
  UpdateVisualState();
}

void CResponsiveControl::OnFocusIn() {
  CControl::OnFocusIn();
  UpdateVisualState();
}

void CResponsiveControl::OnFocusOut() {
  CControl::OnFocusOut();
  UpdateVisualState();
}

void CResponsiveControl::UseCaptionColours(CView& caption, VisualState look) {
  const Color text = appearance.text_colours[look];
  if (text != 0 && text != caption.GetTextColour()) caption.SetTextColour(text);

  const Color background = appearance.backgrounds[look];
  if (background == 0 && look != VisualState::Normal) return;
  if (background != GetView()->GetBackgroundColour()) GetView()->SetBackgroundColour(background);
}

void CResponsiveControl::FitCaptionWidth(CView& caption) {
  CFramedWidget::OnWidthChanged();
  if (!caption.IsAutoWidth()) caption.SetWidth(host_->GetWidth());
}

void CResponsiveControl::FitCaptionHeight(CView& caption) {
  CFramedWidget::OnHeightChanged();
  if (!caption.IsAutoHeight()) caption.SetHeight(host_->GetHeight());
}

}  // namespace gui
