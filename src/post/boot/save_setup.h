#pragma once

#include "uefi/base.h"

namespace post {

/// Writes every cached setup variable to its store. Returns `EFI_ABORTED`, with nothing written,
/// when a no-submit condition refuses the save (the user has been told). Any other failure means
/// that a changed value was not written; all other writes have still been tried.
EFI_STATUS SaveAllSetupVariables();

}  // namespace post
