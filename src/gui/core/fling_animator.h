#pragma once

#include "gui/core/animation.h"
#include "gui/core/drag_tracker.h"

namespace gui {

/// A drag after which the view glides on, slows down and may snap to a grid.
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
  /// With `snap` set, the glide ends on a multiple of a step that is not zero.
  bool snap = true;
  int snap_step_x = 0;
  int snap_step_y = 0;

  /// Where the last fling began and where it comes to rest.
  Point GetFlingStart() const { return start_; }
  Point GetFlingEnd() const { return end_; }
  /// Where each axis would be, decelerating all along, when the longer of the two glides ends.
  Point GetPositionAtStopTime() const { return at_stop_time_; }

 private:
  void OnAnimationStep(uint32_t id, double value) override;

  CAnimation animation_;
  Point start_;
  Point end_;
  Point at_stop_time_;
};

}  // namespace gui
