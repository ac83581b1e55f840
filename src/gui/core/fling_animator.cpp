/*
 * Turns the speed at the end of a drag into a glide that slows down evenly. Release works out
 * start, end and duration once. The animation then calls back with a fraction, and each step
 * places the view between those two fixed points.
 */
#include "gui/core/fling_animator.h"

#include <algorithm>
#include <cmath>

#include "gui/core/view.h"

namespace gui {
namespace {

constexpr double kShortestGlideSeconds = 0.5;
constexpr double kMillisecondsPerSecond = 1000;
/// In pixels per second. A pointer that seems faster has jumped, and the arithmetic would overflow.
constexpr double kTopSpeed = 100'000;

// Truncation turns speeds below one pixel per second into 0, which Release treats as standing
// still.
double WholeSpeed(double speed) { return std::trunc(std::clamp(speed, -kTopSpeed, kTopSpeed)); }

/// Where a glide from `start` is after `seconds` of constant deceleration.
int PositionAfter(int start, double speed, double deceleration, double seconds) {
  const double slowing = std::copysign(deceleration, speed);
  return static_cast<int>(speed * seconds + start - slowing * seconds * seconds / 2);
}

/// The nearest multiple of `step`, halves rounded away from zero in the direction of travel.
int Snapped(int end, double speed, int step) {
  if (step == 0) return end;
  // With step 50 and end 825, a positive speed gives 850 / 50 * 50 = 850, a negative one 800 / -50
  // * -50 = 800.
  if (speed < 0) step = -step;
  return (step / 2 + end) / step * step;
}

}  // namespace

FlingAnimator::FlingAnimator(DragAxes drag_and_fling_axes) : fling_axes(drag_and_fling_axes) {
  axes = drag_and_fling_axes;
  animation_.client = this;
  animation_.easing = EaseOutQuad;
}

void FlingAnimator::Press() {
  // A glide left running would go on moving its view during the new drag.
  animation_.Stop();
  BeginDrag();
}

void FlingAnimator::Release() {
  EndDrag();
  const double speed_x = WholeSpeed(GetAverageSpeed().x);
  const double speed_y = WholeSpeed(GetAverageSpeed().y);
  const bool moves = (fling_axes != DragAxes::Vertical && speed_x != 0) ||
                     (fling_axes != DragAxes::Horizontal && speed_y != 0);
  // Returning here keeps the start and end of the previous fling.
  if (!moves || !fling_view) return;

  // An axis stops after speed / deceleration, so the deceleration must not be zero. 1400 pixels
  // per second at 1400 take 1 second and cover 1400 - 700 = 700 pixels.
  const double seconds_x = std::abs(speed_x) / deceleration;
  const double seconds_y = std::abs(speed_y) / deceleration;
  const double seconds = std::max({seconds_x, seconds_y, kShortestGlideSeconds});
  start_ = {fling_view->GetX(), fling_view->GetY()};
  end_ = {PositionAfter(start_.x, speed_x, deceleration, seconds_x),
          PositionAfter(start_.y, speed_y, deceleration, seconds_y)};
  // Past its own stop an axis runs backwards in this formula: 280 pixels per second stop after 0.2
  // seconds at +28, but at 0.5 seconds give 140 - 175 = -35.
  at_stop_time_ = {PositionAfter(start_.x, speed_x, deceleration, seconds),
                   PositionAfter(start_.y, speed_y, deceleration, seconds)};
  if (snap) end_ = {Snapped(end_.x, speed_x, snap_step_x), Snapped(end_.y, speed_y, snap_step_y)};
  animation_.duration_ms = static_cast<uint32_t>(seconds * kMillisecondsPerSecond);
  animation_.Start();
}

void FlingAnimator::OnAnimationStep(uint32_t, double value) {
  const Ref<CView> gliding = fling_view.Lock();
  if (!gliding) return;
  const auto between = [value](int from, int to) {
    return static_cast<int>((to - from) * value + from);
  };
  // The limits apply to each step and not to end_, so GetFlingEnd may lie outside them.
  MoveAlong(fling_axes, *gliding,
            {fling_x_limits.Clamp(between(start_.x, end_.x)),
             fling_y_limits.Clamp(between(start_.y, end_.y))});
}

}  // namespace gui
