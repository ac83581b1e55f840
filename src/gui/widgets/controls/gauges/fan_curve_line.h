#pragma once

// A fan's curve in chart coordinates, as the chart and the graph draw it.

#include <optional>

#include "gui/core/canvas.h"
#include "platform/fan_curve_table.h"

namespace gui {

using platform::FanCurveBlock;
using platform::FanCurveRecord;
using platform::FanProfile;

/// x runs from 0 to 100 degrees Celsius over this width, and y from full to no duty over the
/// height.
inline constexpr int kFanChartWidth = 495;
inline constexpr int kFanChartHeight = 246;
inline constexpr Color kPlainCurveColour = 0xFFF2B700;

constexpr int TemperatureAt(int x) { return static_cast<int>(x * 100.0f / kFanChartWidth + 0.5f); }
constexpr int XOfTemperature(int celsius) {
  return static_cast<int>(celsius * kFanChartWidth / 100.0f + 0.5f);
}
/// In percent.
constexpr int DutyAt(int y) {
  return static_cast<int>((kFanChartHeight - y) * 100.0f / kFanChartHeight + 0.5f);
}

/// `block` without its first point: level at the second point's duty up to that point or, with
/// `floor_y`, along the floor and then straight up to it.
FanCurveBlock StartAtSecondPoint(FanCurveBlock block, std::optional<int> floor_y = std::nullopt);

/// Draws a line from the bottom left of `plot` through the points of `block` to its right edge.
void DrawFanCurve(Canvas& canvas, const Rect& plot, const FanCurveBlock& block, Color colour);

}  // namespace gui
