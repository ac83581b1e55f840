// The fan chip and the three fans on it. What is programmed decides how fast they turn.
#pragma once

#include "uefi/base.h"

namespace board {

/// Installs the chip, programs it with the stored curves, and measures the fans when asked to.
EFI_STATUS StartFanChip();

/// The duty, from 0 to 255, that the chip gives a fan at a temperature.
int FanDuty(size_t fan, int celsius);

/// 0 for a fan that this duty does not turn.
int FanSpeedAtDuty(size_t fan, int duty);

}  // namespace board
