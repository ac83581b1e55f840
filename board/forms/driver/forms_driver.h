#pragma once

#include "uefi/base.h"

namespace board {

struct OptionPlaces;

/// Installs the default stores, creates the board's settings where NVRAM lacks them, and publishes
/// the board's form set with its configuration access.
EFI_STATUS StartFormsDriver();

/// Installs the default stores, and gives each of the board's settings that NVRAM lacks, or holds
/// at another size, its defaults for the bytes that it does not have.
EFI_STATUS CreateVariables();

/// Publishes the forms again if boot or driver options have come or gone since. Call it before
/// POST.
EFI_STATUS UpdateOptionPlaces();

const OptionPlaces& PublishedOptionPlaces();

/// The package list of the board's forms and strings; null before the driver has started.
EFI_HII_HANDLE BoardFormsHandle();

}  // namespace board
