#include "gui/widgets/controls/pictures/image_control.h"

namespace gui {

CImageControl::CImageControl(CView* parent)
    : CResponsiveControl(parent),
      image_view_(Make<CView>(GetHostView())),
      overlay_view_(Make<CView>(GetHostView())) {}

void CImageControl::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  if (appearance.backgrounds.normal != 0) {
    image_view_->SetBackgroundColour(appearance.backgrounds.normal);
  }
  UpdateVisualState();
}

void CImageControl::UpdateVisualState() {
  const PerLook<LookPicture>& pictures = appearance.images;
  const bool disabled = state_ == ControlState::Disabled;
  (disabled && pictures.disabled.IsSet() ? pictures.disabled : pictures.normal)
      .ShowOn(*image_view_);
  if (hovered_ && !disabled) {
    pictures.hover.ShowOn(*overlay_view_);
  } else if (overlay_view_->ShowsImage()) {
    overlay_view_->SetShowImage(false);
  }
}

}  // namespace gui
