#include "gui/widgets/slide.h"

#include "gui/widgets/axis.h"

namespace gui {

Slide::Slide(uint32_t duration_ms, std::function<void()> on_end) : on_end_(std::move(on_end)) {
  animation_.duration_ms = duration_ms;
  animation_.easing = EaseCubic;
  animation_.client = this;
}

void Slide::Start(CView* view, Point from, Point to) {
  view_ = view;
  from_ = from;
  to_ = to;
  OnAnimationStep(0, 0);
  animation_.Start();
}

void Slide::Finish() {
  if (!IsRunning()) return;
  Stop();
  OnAnimationEnd(0);
}

void Slide::OnAnimationStep(uint32_t, double value) {
  if (!view_) return;
  kHorizontalAxis.SetPosition(*view_, static_cast<int>(from_.x + (to_.x - from_.x) * value));
  kVerticalAxis.SetPosition(*view_, static_cast<int>(from_.y + (to_.y - from_.y) * value));
}

void Slide::OnAnimationEnd(uint32_t id) {
  OnAnimationStep(id, 1);
  if (on_end_) on_end_();
}

}  // namespace gui
