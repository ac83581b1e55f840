#pragma once

#include "uefi/base.h"

namespace engine {

/// Ends the setup run that a parse began: tells the drivers that their forms close, frees the
/// current cache and the parsed model and resets the text console. Returns `status`.
EFI_STATUS EndSetupRun(EFI_STATUS status = EFI_SUCCESS);

}  // namespace engine
