#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "gui/core/view.h"
#include "gui/widgets/controls/gauges/fan_curve_line.h"
#include "gui/widgets/layouts/spacing.h"

namespace gui {

/// Makes the children of a fan-curve chart draggable and keeps them a valid curve: temperatures
/// in order and apart, and a duty that never falls as the temperature rises.
class CFanPointLayout final : public ChildLayout {
 public:
  /// `on_moved` hears of the dragged point each time the rules have run.
  explicit CFanPointLayout(std::function<void(CView& point)> on_moved);

  /// In the order they were added, the coolest first.
  std::span<CView* const> GetPoints() const { return points_; }

  void Arrange(CView&) override {}
  void ChildAdded(CView& view, CView& child) override;
  void ChildRemoved(CView& view, CView& child) override;

  /// The rules apply only while this is set.
  bool editable = true;
  FanPlot scale;
  /// The margins and gaps of the chart's style, kept as they came.
  Spacing spacing;

 private:
  using Rule = void (CFanPointLayout::*)(size_t index);

  void Watch(CView& point, ViewChange change, Rule rule);
  void Apply(Rule rule);
  void KeepTemperaturesApart(size_t index);
  std::optional<int> CorrectedTemperature(size_t index) const;
  void KeepDutyRising(size_t index);

  std::function<void(CView& point)> on_moved_;
  WeakRef<CView> plot_;
  std::vector<CView*> points_;
  /// Where the temperature rule last put a point. Between two close neighbours, correcting that
  /// position again would throw the point back and forth for ever.
  std::optional<int> corrected_x_;
};

}  // namespace gui
