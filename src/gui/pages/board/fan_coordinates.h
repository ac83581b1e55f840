// Between a fan's curves in degrees and duties, and the same curves in the pixels of a plot.
#pragma once

#include "platform/fan_curve_table.h"

namespace gui {

/// x runs from 0 to 100 degrees Celsius over the width, y from full to no duty over the height.
platform::FanCurveBlock ToChartCoordinates(platform::FanCurveBlock curve, int width, int height);
platform::FanCurveBlock FromChartCoordinates(platform::FanCurveBlock points, int width, int height);

/// `fan` with all five curves in pixels.
platform::FanCurveRecord BlocksToChart(platform::FanCurveRecord fan, int width, int height);

}  // namespace gui
