#pragma once

#include "board/forms/settings.h"

namespace board {

/// Models the two memory controllers, trained for a clock. A timing that `tuning` leaves automatic
/// is that of the modules.
void AttachMemoryControllers(uint32_t memory_mhz, const TuningSettings& tuning);

}  // namespace board
