/*
 * Fills a bar inside a one-pixel rim in proportion to a count. ShowValue keeps the result as a
 * whole percentage, so FitBar can size the bar again whenever the control's size changes.
 */
#include "gui/widgets/controls/gauges/slider.h"

#include <algorithm>

namespace gui {
namespace {

constexpr int kRim = 1;
constexpr int kWhole = 100;

}  // namespace

CSlider::CSlider(CView* parent) : CControl(parent), bar_(Make<CView>(GetHostView())) {
  GetView()->SetBackgroundColour(kWhite);
  bar_->SetPosition(kRim, kRim);
}

void CSlider::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::HighlightColour) bar_colour_ = value.Colour();
  }
}

void CSlider::ShowValue() {
  // With no value yet, the bar keeps its last size.
  if (!value_.HasValue()) return;
  const uint64_t maximum = value_size_ != 0 ? value_size_ : kWhole;
  // Capped at the maximum, so the bar cannot pass 100 percent; 30 of 120 gives 25.
  const uint64_t done = std::min(value_.Number(sizeof(uint32_t)), maximum);
  percent_ = static_cast<int>(done * kWhole / maximum);
  bar_->SetBackgroundColour(bar_colour_);
  FitBar();
}

void CSlider::SetState(ControlState state) {
  CControl::SetState(state);
  if (state == ControlState::Disabled && appearance.backgrounds.disabled != 0) {
    bar_->SetBackgroundColour(appearance.backgrounds.disabled);
  }
}

void CSlider::FitBar() {
  // At 202 wide, the rim leaves 200, and 25 percent fills 50.
  bar_->SetSize(std::max(0, host_->GetWidth() - 2 * kRim) * percent_ / kWhole,
                std::max(0, host_->GetHeight() - 2 * kRim));
}

void CSlider::OnWidthChanged() {
  CFramedWidget::OnWidthChanged();
  FitBar();
}

void CSlider::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  FitBar();
}

}  // namespace gui
