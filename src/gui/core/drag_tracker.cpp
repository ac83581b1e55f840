#include "gui/core/drag_tracker.h"

#include <cstdlib>

#include "gui/core/clock.h"
#include "gui/core/input_manager.h"
#include "gui/core/view.h"
#include "platform/hardware.h"

namespace gui {
namespace {

/// A drag that ends this near to its start is no fling.
constexpr int kFlingThreshold = 10;
/// The pointer travel that moves a view by its whole height in an inverse drag.
constexpr int kInverseTravel = 456;

}  // namespace

PointerTracker::~PointerTracker() {
  if (dragging_) PointerTracker::Cancel();
}

void PointerTracker::StartTracking() {
  CInputManager& input = CInputManager::Instance();
  press_position_ = input.GetPointerPosition();
  input.PointerListeners().Add(this);
  dragging_ = true;
}

void PointerTracker::Cancel() {
  CInputManager::Instance().PointerListeners().Remove(this);
  dragging_ = false;
}

void DragTracker::BeginDrag() {
  sample_count_ = 0;
  if (!view) return;
  StartTracking();
  last_position_ = GetPressPosition();
  last_ticks_ = platform::ReadTimeStampCounter();
  grab_offset_ = {view->GetAbsX() - last_position_.x, view->GetAbsY() - last_position_.y};
}

void DragTracker::Move(Point position) {
  TakeSample(position);
  const Ref<CView> dragged = view.Lock();
  if (!dragged || !IsDragging()) return;

  if (inverse_vertical) {
    const int press_y = GetPressPosition().y;
    position.y = press_y + dragged->GetHeight() * (press_y - position.y) / kInverseTravel;
  }
  const Rect parent = dragged->GetParent() ? dragged->GetParent()->GetRect() : Rect();
  MoveAlong(axes, *dragged,
            {x_limits.Clamp(position.x + grab_offset_.x - parent.left),
             y_limits.Clamp(position.y + grab_offset_.y - parent.top)});
}

void DragTracker::MoveAlong(DragAxes axes, CView& view, Point position) {
  if (axes != DragAxes::Vertical) view.SetX(position.x);
  if (axes != DragAxes::Horizontal) view.SetY(position.y);
}

void DragTracker::TakeSample(Point position) {
  constexpr double kSecondsPerNanosecond = 1e-9;
  constexpr double kOneMillisecond = 1e-3;
  const uint64_t ticks = platform::ReadTimeStampCounter();
  const uint64_t nanoseconds = TscToNanoseconds(ticks - last_ticks_);
  const double seconds =
      nanoseconds == 0 ? kOneMillisecond : static_cast<double>(nanoseconds) * kSecondsPerNanosecond;
  speeds_[sample_count_++ % kSpeedSamples] = {(position.x - last_position_.x) / seconds,
                                              (position.y - last_position_.y) / seconds};
  last_position_ = position;
  last_ticks_ = ticks;
}

void DragTracker::EndDrag() {
  const bool was_dragging = IsDragging();
  Cancel();
  average_speed_ = {};
  if (!was_dragging || sample_count_ < kSpeedSamples) return;
  const Point pointer = CInputManager::Instance().GetPointerPosition();
  if (std::abs(GetPressPosition().x - pointer.x) <= kFlingThreshold &&
      std::abs(GetPressPosition().y - pointer.y) <= kFlingThreshold) {
    return;
  }
  Speed sum;
  for (const Speed& speed : speeds_) sum = {sum.x + speed.x, sum.y + speed.y};
  average_speed_ = {sum.x / kSpeedSamples, sum.y / kSpeedSamples};
}

void ResizeDragTracker::BeginDrag() {
  if (!view) return;
  StartTracking();
  width_at_press_ = view->GetWidth();
  height_at_press_ = view->GetHeight();
}

void ResizeDragTracker::Move(Point position) {
  const Ref<CView> resized = view.Lock();
  if (!resized || !IsDragging()) return;
  const int width = width_limits.Clamp(width_at_press_ + position.x - GetPressPosition().x);
  const int height = height_limits.Clamp(height_at_press_ + position.y - GetPressPosition().y);
  if (axes != DragAxes::Vertical) resized->SetWidth(width);
  if (axes != DragAxes::Horizontal) resized->SetHeight(height);
}

}  // namespace gui
