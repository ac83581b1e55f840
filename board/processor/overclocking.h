#pragma once

#include "uefi/base.h"

namespace board {

/// Stands in for the processor maker's firmware: an unlocked 105 W processor, the board's voltages
/// and limits, and an overclocking protocol that logs what it is given.
EFI_STATUS InstallOverclockingServices();

}  // namespace board
