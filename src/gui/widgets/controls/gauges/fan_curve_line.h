#pragma once

// A fan's curve in chart coordinates, as the chart and the graph draw it.

#include <optional>

#include "gui/core/canvas.h"
#include "platform/fan_curve_table.h"

namespace gui {

using platform::FanCurveBlock;
using platform::FanCurveRecord;
using platform::FanProfile;

inline constexpr Color kPlainCurveColour = 0xFFF2B700;

/// The size of a plot on the screen. x runs from 0 to 100 degrees Celsius over its width, and y
/// from 100 to 0 percent of duty over its height.
struct FanPlot {
  int width = 495;
  int height = 246;

  constexpr int TemperatureAt(int x) const { return Rounded(x * 100.0f / width); }
  constexpr int XOfTemperature(int celsius) const { return Rounded(celsius * width / 100.0f); }
  constexpr int DutyAt(int y) const { return Rounded((height - y) * 100.0f / height); }
  constexpr int YOfDuty(int percent) const { return Rounded(height - percent * height / 100.0f); }

 private:
  /// To the nearest whole number, halves away from zero, so that a point beyond an edge of the
  /// plot rounds as one within it does.
  static constexpr int Rounded(float value) {
    return static_cast<int>(value < 0 ? value - 0.5f : value + 0.5f);
  }
};

/// `block` without its first point: level at the second point's duty up to that point or, with
/// `floor_y`, along the floor and then straight up to it.
FanCurveBlock StartAtSecondPoint(FanCurveBlock block, std::optional<int> floor_y = std::nullopt);

/// Draws a line from the bottom left of `plot` through the points of `block` to its right edge. The
/// area below it gets the same colour at `shade_alpha`.
void DrawFanCurve(Canvas& canvas, const Rect& plot, const FanCurveBlock& block, Color colour,
                  uint8_t shade_alpha = 0);

}  // namespace gui
