#pragma once

#include "uefi/base.h"

namespace board {

/// Offers the two profiles of the modules. Choosing one sets the memory frequency among setup's
/// unsaved values, so it is saved and discarded with them.
EFI_STATUS InstallDramProfiles();

}  // namespace board
