#pragma once

#include "gui/core/animation.h"
#include "gui/core/drag_tracker.h"

namespace gui {

/// A drag after which the view glides on and slows down.
class FlingAnimator final : public DragTracker, private IAnimationClient {
 public:
  explicit FlingAnimator(DragAxes drag_and_fling_axes = DragAxes::Both);

  /// Stops a running fling and begins a drag.
  void Press();
  /// Ends the drag, and flings if it was fast enough.
  void Release();
  bool IsFlinging() const { return animation_.IsRunning(); }
  void StopFling() { animation_.Stop(); }

  /// The view that glides, as a rule the same as the dragged `view`.
  WeakRef<CView> fling_view;
  DragAxes fling_axes;
  Limits fling_x_limits;
  Limits fling_y_limits;
  /// In pixels per second squared.
  double deceleration = 1400;

 private:
  void OnAnimationStep(uint32_t id, double value) override;

  CAnimation animation_;
  Point start_;
  Point end_;
};

}  // namespace gui
