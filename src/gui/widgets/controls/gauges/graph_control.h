#pragma once

#include <span>
#include <vector>

#include "gui/widgets/control.h"
#include "gui/widgets/controls/gauges/fan_curve_line.h"

namespace gui {

/// The record behind `Property::GraphSettings`.
struct GraphSettings {
  bool shows_fan_curve = false;
  /// The sample that reaches the top. With 0 no history is drawn.
  uint16_t full_scale = 0;
};

/// Draws a history of samples, one to each column of pixels, or a preview of a fan's curve.
class CGraphControl final : public CControl {
 public:
  using CControl::CControl;

  /// Drops the oldest sample and adds one at the right.
  void AppendSample(uint16_t sample);
  /// The oldest first.
  std::span<const uint16_t> GetSamples() const { return samples_; }

  void ApplyProperties(PropertyList properties) override;
  void Paint(Canvas& canvas) override;

 private:
  void PaintHistory(Canvas& canvas) const;
  void PaintFanCurve(Canvas& canvas) const;

  GraphSettings settings_;
  std::vector<uint16_t> samples_;
  FanCurveRecord curve_ = {};
  Point curve_offset_;
  Color curve_colour_ = kPlainCurveColour;
};

}  // namespace gui
