#include "gui/widgets/controls/buttons/check_box.h"

#include "gui/widgets/theme.h"

namespace gui {

CCheckBox::CCheckBox(CView* parent)
    : CPressableControl(parent),
      box_view_(Make<CView>(GetHostView())),
      tick_view_(Make<CView>(GetHostView())) {}

void CCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  UpdateVisualState();
}

void CCheckBox::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  tick_view_->SetAlpha(appearance.images.hover.IsSet() ? kOpaque : 0);
  if (appearance.backgrounds.normal != 0) {
    box_view_->SetBackgroundColour(appearance.backgrounds.normal);
  }
}

void CCheckBox::UpdateVisualState() {
  const PerLook<LookPicture>& pictures = appearance.images;
  const VisualState look = greyed ? VisualState::Disabled : CurrentLook();
  const bool pointed = look == VisualState::Hover || look == VisualState::HoverFocused;
  const bool focused = look == VisualState::Focused;
  if (pointed && !pictures.hover.IsSet()) return;

  const LookPicture& empty = pointed || focused ? pictures.focused : pictures.normal;
  const LookPicture& ticked = pointed ? pictures.hover_focused : pictures.hover;
  (checked_ ? ticked : empty).ShowOn(*box_view_);
  box_view_->SetAlpha(look == VisualState::Disabled ? theme::kDisabledPictureAlpha : kOpaque);
  tick_view_->SetShowImage(false);
  if (focused && checked_) pictures.focused.ShowOn(*tick_view_);
}

void CCheckBox::OnWidthChanged() { FitHostWidth({box_view_, tick_view_}); }

void CCheckBox::OnHeightChanged() { FitHostHeight({box_view_, tick_view_}); }

}  // namespace gui
