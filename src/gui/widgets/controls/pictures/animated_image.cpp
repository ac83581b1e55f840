#include "gui/widgets/controls/pictures/animated_image.h"

#include "generated/pictures.h"
#include "gui/core/canvas.h"

namespace gui {
namespace {

constexpr uint32_t kDefaultCycleMs = 50;
constexpr uint32_t kQuickCycleMs = 33;
constexpr uint32_t kSteadyCycleMs = 62;
constexpr uint32_t kSlowCycleMs = 500;
constexpr int kDegreesPerCycle = 24;
constexpr int kFullTurn = 360;

/// The ids of a set count down from its first.
struct FrameSet {
  uint16_t first_id;
  int count;
};
constexpr FrameSet kFastFrames = {picture::FanFast0, 6};
constexpr FrameSet kSlowFrames = {picture::FanSlow0, 10};

}  // namespace

CAnimatedImage::CAnimatedImage(CView* parent) : CControl(parent) {
  animation_.duration_ms = kDefaultCycleMs;
  animation_.repeat = true;
  animation_.client = this;
}

void CAnimatedImage::SetStyle(AnimationStyle style) {
  switch (style) {
    case AnimationStyle::FastFan:
    case AnimationStyle::SlowFan:
      slow_frames_ = style == AnimationStyle::SlowFan;
      if (!slow_frames_) frame_ %= kFastFrames.count;
      [[fallthrough]];
    case AnimationStyle::Quick:
    case AnimationStyle::AlsoQuick: animation_.duration_ms = kQuickCycleMs; break;
    case AnimationStyle::Slow: animation_.duration_ms = kSlowCycleMs; break;
    case AnimationStyle::Steady: animation_.duration_ms = kSteadyCycleMs; break;
  }
}

void CAnimatedImage::SetRunning(bool run) {
  cycle_count_ = 0;
  if (run) {
    animation_.Start();
  } else {
    animation_.Stop();
    angle_ = 0;
  }
  GetView()->Invalidate();
}

void CAnimatedImage::SetStillImage(uint16_t id) {
  still_image_ = id;
  GetView()->Invalidate();
}

void CAnimatedImage::SetSpinningImage(uint16_t id, bool rotate) {
  spinning_image_ = id;
  rotate_ = rotate;
  GetView()->Invalidate();
}

uint16_t CAnimatedImage::GetShownImage() const {
  if (spinning_image_ != 0) return spinning_image_;
  if (still_image_ != 0) return still_image_;
  return (slow_frames_ ? kSlowFrames : kFastFrames).first_id - frame_;
}

void CAnimatedImage::OnCycle() {
  const Ref<CAnimatedImage> alive = this;
  ++cycle_count_;
  if (on_cycle) on_cycle(cycle_count_);
  // A callback that stopped the picture leaves it upright.
  if (!IsRunning()) return;
  angle_ = (angle_ + kDegreesPerCycle) % kFullTurn;
  frame_ = (frame_ + 1) % (slow_frames_ ? kSlowFrames : kFastFrames).count;
  GetView()->Invalidate();
}

void CAnimatedImage::Paint(Canvas& canvas) {
  CFramedWidget::Paint(canvas);
  const Rect bounds = GetView()->GetBounds();
  canvas.Save();
  if (spinning_image_ != 0 && rotate_) {
    canvas.Rotate(static_cast<float>(angle_), {bounds.Width() / 2.0f, bounds.Height() / 2.0f});
  }
  canvas.DrawImage(
      CImageCache::Instance().GetImage(appearance.images.normal.package, GetShownImage()), bounds);
  canvas.Restore();
}

}  // namespace gui
