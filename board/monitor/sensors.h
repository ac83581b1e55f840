// Temperatures, voltages and fan speeds, which drift from one reading to the next.
#pragma once

#include "uefi/base.h"

namespace board {

/// Installs the sensor readout and one readout for each voltage regulator.
EFI_STATUS InstallSensors();

/// Installs the access to the hardware monitor's own registers.
EFI_STATUS InstallHardwareMonitor();

}  // namespace board
