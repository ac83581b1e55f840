#include "gui/widgets/controls/pictures/icon_option.h"

namespace gui {
namespace {

constexpr uint32_t kHighlightMs = 400;

}  // namespace

CIconOption::CIconOption(CView* parent)
    : CResponsiveControl(parent),
      front_view_(Make<CView>(GetHostView())),
      back_view_(Make<CView>(GetHostView())) {
  highlight_.duration_ms = kHighlightMs;
  highlight_.client = this;
}

void CIconOption::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  SetImageId(GetImageId());
  SetOutgoingImageId(GetImageId());
}

void CIconOption::SetImageId(uint16_t id) {
  appearance.images.normal.id = id;
  appearance.images.normal.ShowOn(*front_view_);
}

void CIconOption::SetOutgoingImageId(uint16_t id) {
  if (id != 0) back_view_->SetImageById(appearance.images.normal.package, id);
}

void CIconOption::StartHighlight() {
  if (highlight_.IsRunning()) {
    highlight_.Stop();
    OnAnimationEnd(0);
  }
  home_ = front_view_->GetFrame();
  back_view_->SetShowImage(true);
  OnAnimationStep(0, 0);
  highlight_.Start();
}

void CIconOption::OnAnimationStep(uint32_t, double value) {
  if (grow_mode) {
    back_view_->SetAlpha(0);
    front_view_->SetWidth(static_cast<int>(home_.Width() * value));
  } else {
    back_view_->SetAlpha(kOpaque - static_cast<uint8_t>(kOpaque * value));
    front_view_->SetX(static_cast<int>(home_.right - home_.Width() * value));
  }
}

void CIconOption::OnAnimationEnd(uint32_t id) {
  OnAnimationStep(id, 1);
  back_view_->SetShowImage(false);
}

void CIconOption::UpdateVisualState() {
  if (state_ == ControlState::Disabled || hovered_ || GetImageId() == 0) return;
  appearance.images.normal.ShowOn(*front_view_);
}

void CIconOption::OnClick(const PointerEvent&) {
  if (IsOperable() && GetActionData()) Report({ControlEventCode::Activate});
}

}  // namespace gui
