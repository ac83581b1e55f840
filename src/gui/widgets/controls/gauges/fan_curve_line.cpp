/*
 * Turns a block of points, in pixels from the plot's top left, into the stroked line and shaded
 * area of a fan's curve.
 */
#include "gui/widgets/controls/gauges/fan_curve_line.h"

#include <vector>

namespace gui {
namespace {

constexpr float kCurveWidth = 2;

}  // namespace

FanCurveBlock StartAtSecondPoint(FanCurveBlock block, std::optional<int> floor_y) {
  // The first point moves to the second's temperature, so the line runs level from the left edge
  // to there, then vertically if the duties differ.
  block.temperature[0] = block.temperature[1];
  block.duty[0] = floor_y ? static_cast<uint32_t>(*floor_y) : block.duty[1];
  return block;
}

void DrawFanCurve(Canvas& canvas, const Rect& plot, const FanCurveBlock& block, Color colour,
                  uint8_t shade_alpha) {
  const auto y_of = [&](uint32_t duty) { return plot.top + static_cast<int>(duty); };
  std::vector<PointF> line = {At(plot.left, plot.bottom), At(plot.left, y_of(block.duty.front()))};
  for (size_t i = 0; i < platform::kFanCurvePoints; ++i) {
    line.push_back(At(plot.left + static_cast<int>(block.temperature[i]), y_of(block.duty[i])));
  }
  line.push_back(At(plot.right, y_of(block.duty.back())));
  canvas.DrawPolyline(line, {.color = colour, .anti_alias = true, .stroke_width = kCurveWidth});
  if (shade_alpha == 0) return;
  // Added after the stroke, so that the right edge is not outlined.
  line.push_back(At(plot.right, plot.bottom));
  canvas.FillPolygon(line, {.color = WithAlpha(colour, shade_alpha)});
}

}  // namespace gui
