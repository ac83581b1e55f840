#include "gui/pages/board/fan_coordinates.h"

#include <algorithm>

#include "gui/widgets/controls/gauges/fan_curve_line.h"

namespace gui {

FanCurveBlock ToChartCoordinates(FanCurveBlock curve, int width, int height) {
  constexpr uint32_t kHottest = 100;
  const FanPlot plot{width, height};
  for (uint32_t& value : curve.temperature) value = plot.XOfTemperature(std::min(value, kHottest));
  for (uint32_t& value : curve.duty) value = plot.YOfDuty(platform::PercentOfDuty(value));
  return curve;
}

FanCurveBlock FromChartCoordinates(FanCurveBlock points, int width, int height) {
  const FanPlot plot{width, height};
  for (uint32_t& value : points.temperature) value = std::max(0, plot.TemperatureAt(value));
  for (uint32_t& value : points.duty)
    value = platform::DutyOfPercent(std::max(0, plot.DutyAt(value)));
  return points;
}

FanCurveRecord BlocksToChart(FanCurveRecord fan, int width, int height) {
  for (FanCurveBlock* block :
       {&fan.standard, &fan.turbo, &fan.silent, &fan.full_speed, &fan.manual})
    *block = ToChartCoordinates(*block, width, height);
  return fan;
}

}  // namespace gui
