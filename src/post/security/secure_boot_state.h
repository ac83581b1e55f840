#pragma once

// What setup's secure-boot and TPM pages show but no variable of theirs stores. It is worked out
// again whenever setup loads its defaults or its previous values.

#include "uefi/base.h"

namespace post {

/// Writes `SecureVarPresent` and publishes it. An invalid key database, or one that cannot be had
/// for want of room, changes nothing.
EFI_STATUS UpdateSecureVarPresent();

/// Puts `SecureVarPresent` and the standard's secure-boot modes into setup's unsaved values.
void PublishSecureBootModes();

/// Copies the TPM driver's state into the unsaved `Setup`.
EFI_STATUS PcrBankControls();

}  // namespace post
