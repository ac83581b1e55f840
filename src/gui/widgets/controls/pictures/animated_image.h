#pragma once

#include <functional>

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

/// Plays the frames of the fan, spins one picture, or shows a still one.
class CAnimatedImage final : public CControl, private IAnimationClient {
 public:
  explicit CAnimatedImage(CView* parent);

  void SetStyle(AnimationStyle style);
  void SetRunning(bool run);
  bool IsRunning() const { return animation_.IsRunning(); }
  /// A still picture replaces the frames, and a spinning one both. 0 takes it away.
  void SetStillImage(uint16_t id);
  void SetSpinningImage(uint16_t id, bool rotate = true);
  uint16_t GetShownImage() const;
  /// How far the spinning picture is turned, in degrees.
  int GetAngle() const { return angle_; }

  CView* GetContentView() override { return GetView(); }
  void Paint(Canvas& canvas) override;

  /// Called after each cycle with the number of cycles since `SetRunning`.
  std::function<void(uint64_t cycles)> on_cycle;

 private:
  void OnAnimationStep(uint32_t, double) override {}
  void OnAnimationEnd(uint32_t) override { OnCycle(); }
  void OnCycle();

  CAnimation animation_;
  uint64_t cycle_count_ = 0;
  bool slow_frames_ = false;
  int frame_ = 0;
  uint16_t still_image_ = 0;
  uint16_t spinning_image_ = 0;
  bool rotate_ = true;
  int angle_ = 0;
};

}  // namespace gui
