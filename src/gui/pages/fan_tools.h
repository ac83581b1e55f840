// What the pages ask of the fan control above them, which defines these functions.
#pragma once

#include "platform/fan_curve_table.h"

namespace gui::tools {

/// Builds the fans' curves from the cached settings, and publishes them.
void InitFanControl();

/// The curves that the CPU fan has now, in degrees and duties.
const platform::FanCurveRecord& CpuFanCurves();

}  // namespace gui::tools
