#include "gui/pages/board/fan_coordinates.h"

#include <algorithm>

namespace gui {
namespace {

using platform::FanCurveBlock;

constexpr uint32_t kHottest = 100;
constexpr uint32_t kAllPercent = 100;

uint32_t Rounded(float value) { return static_cast<uint32_t>(std::max(value, 0.0f) + 0.5f); }

}  // namespace

FanCurveBlock ToChartCoordinates(FanCurveBlock curve, int width, int height) {
  for (uint32_t& value : curve.temperature)
    value = Rounded(width * static_cast<float>(std::min(value, kHottest)) / kHottest);
  for (uint32_t& value : curve.duty) {
    const auto percent = static_cast<float>(platform::PercentOfDuty(value));
    value = Rounded(height - percent * height / kAllPercent);
  }
  return curve;
}

FanCurveBlock FromChartCoordinates(FanCurveBlock points, int width, int height) {
  for (uint32_t& value : points.temperature)
    value = Rounded(static_cast<float>(value) * kHottest / width);
  for (uint32_t& value : points.duty)
    value = platform::DutyOfPercent(
        Rounded((height - static_cast<float>(value)) * kAllPercent / height));
  return points;
}

platform::FanCurveRecord BlocksToChart(platform::FanCurveRecord fan, int width, int height) {
  for (FanCurveBlock* block :
       {&fan.standard, &fan.turbo, &fan.silent, &fan.full_speed, &fan.manual})
    *block = ToChartCoordinates(*block, width, height);
  return fan;
}

}  // namespace gui
