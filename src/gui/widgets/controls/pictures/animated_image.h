#pragma once

#include "gui/core/animation.h"
#include "gui/widgets/control.h"

namespace gui {

enum class AnimationStyle {
  FastFan = 0,  ///< Six frames of 33 ms.
  SlowFan = 1,  ///< Ten frames of 33 ms.
  // These set only the length of a cycle.
  Quick = 2,
  AlsoQuick = 3,
  Slow = 4,
  Steady = 5,
};

/// Plays the frames of the fan, or shows a still picture.
class CAnimatedImage final : public CControl, private IAnimationClient {
 public:
  explicit CAnimatedImage(CView* parent);

  void SetStyle(AnimationStyle style);
  void SetRunning(bool run);
  bool IsRunning() const { return animation_.IsRunning(); }
  /// A still picture replaces the frames. 0 takes it away.
  void SetStillImage(uint16_t id);
  uint16_t GetShownImage() const;

  CView* GetContentView() override { return GetView(); }
  void Paint(Canvas& canvas) override;

 private:
  void OnAnimationStep(uint32_t, double) override {}
  void OnAnimationEnd(uint32_t) override { OnCycle(); }
  void OnCycle();

  CAnimation animation_;
  bool slow_frames_ = false;
  int frame_ = 0;
  uint16_t still_image_ = 0;
};

}  // namespace gui
