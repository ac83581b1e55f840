/*
 * Keeps dragged points in order by rules that run when a point's position changes. Each point gets
 * one listener for x and one for y; both lead to Apply, which finds the point being moved, runs
 * the rule on it and then tells the chart through on_moved_. The x rule corrects the moved point
 * itself, while the y rule also pushes its visible neighbours.
 */
#include "gui/widgets/controls/gauges/fan_point_layout.h"

#include <algorithm>

#include "gui/widgets/axis.h"
#include "gui/widgets/layouts/reorder_layout.h"

namespace gui {
namespace {

constexpr int kLeastDegreesApart = 5;

}  // namespace

CFanPointLayout::CFanPointLayout(std::function<void(CView& point)> on_moved)
    : on_moved_(std::move(on_moved)) {}

void CFanPointLayout::ChildAdded(CView& view, CView& child) {
  plot_ = &view;
  points_.push_back(&child);
  SetDraggable(child, true);
  Watch(child, ViewChange::X, &CFanPointLayout::KeepTemperaturesApart);
  Watch(child, ViewChange::Y, &CFanPointLayout::KeepDutyRising);
  child.SetVisible(false);
}

void CFanPointLayout::ChildRemoved(CView&, CView& child) {
  std::erase(points_, &child);
  SetDraggable(child, false);
}

void CFanPointLayout::Watch(CView& point, ViewChange change, Rule rule) {
  // The listener hangs on the point and may outlive the layout, hence the weak reference.
  const auto apply = [self = WeakRef<CFanPointLayout>(this), rule] {
    if (self) self->Apply(rule);
  };
  point.AddListener(Make<CViewListener>(apply), change);
}

void CFanPointLayout::Apply(Rule rule) {
  if (!editable || !plot_) return;
  // A press raises its point, so the dragged one is the last child.
  const auto dragged = std::find(points_.begin(), points_.end(), plot_->GetLastChild());
  if (dragged == points_.end()) return;
  (this->*rule)(static_cast<size_t>(dragged - points_.begin()));
  on_moved_(**dragged);
}

void CFanPointLayout::KeepTemperaturesApart(size_t index) {
  CView& point = *points_[index];
  // The remembered position is forgotten as it is compared, so it excuses one change and not a
  // later return.
  if (!point.IsVisible() || std::exchange(corrected_x_, std::nullopt) == point.GetX()) return;
  const auto celsius = CorrectedTemperature(index);
  if (!celsius || scale.XOfTemperature(*celsius) == point.GetX()) return;
  corrected_x_ = scale.XOfTemperature(*celsius);
  point.SetX(*corrected_x_);
}

/// An inner point may reach an end point's temperature, but not touch another inner point.
std::optional<int> CFanPointLayout::CorrectedTemperature(size_t index) const {
  if (index == 0 || index + 1 >= points_.size()) return std::nullopt;
  const auto celsius = [&](size_t i) { return scale.TemperatureAt(points_[i]->GetX()); };
  // With neighbours at 30 and 60 degrees, the middle one of five points is held to 35 to 55; next
  // to an end point the gap is 0.
  const int coolest = celsius(index - 1) + (index == 1 ? 0 : kLeastDegreesApart);
  const int warmest = celsius(index + 1) - (index + 2 == points_.size() ? 0 : kLeastDegreesApart);
  const int x = points_[index]->GetX();
  // Compares pixels, as one degree can span several of them.
  if (x < scale.XOfTemperature(coolest)) return coolest;
  if (x > scale.XOfTemperature(warmest)) return std::max(0, warmest);
  return std::nullopt;
}

void CFanPointLayout::KeepDutyRising(size_t index) {
  CView& point = *points_[index];
  const CView& first = *points_.front();
  const CView& last = *points_.back();

  // A larger y is a lower duty. Hidden end points cannot be pushed, so they are limits.
  int y = std::max(0, std::min(point.GetY(), plot_->GetHeight() - point.GetHeight()));
  if (&point != &first && !first.IsVisible()) y = std::min(y, first.GetY());
  if (&point != &last && !last.IsVisible()) y = std::max(y, last.GetY());
  kVerticalAxis.SetPosition(point, y);

  // Cooler points follow down to y until one is hidden or already low enough: with y at 200 and
  // 150, moving the next point to 170 takes the 150 to 170 and leaves the 200.
  for (size_t i = index; i-- > 0 && points_[i]->IsVisible() && points_[i]->GetY() < y;) {
    points_[i]->SetY(y);
  }
  for (size_t i = index + 1;
       i < points_.size() && points_[i]->IsVisible() && points_[i]->GetY() > y; ++i) {
    points_[i]->SetY(y);
  }
}

}  // namespace gui
