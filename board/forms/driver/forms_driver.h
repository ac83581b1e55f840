#pragma once

#include "uefi/base.h"

namespace board {

/// Installs the default stores, creates the board's settings where NVRAM lacks them, and publishes
/// the board's form set with its configuration access.
EFI_STATUS StartFormsDriver();

/// The package list of the board's forms and strings; null before the driver has started.
EFI_HII_HANDLE BoardFormsHandle();

}  // namespace board
