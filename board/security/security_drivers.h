#pragma once

// Stand-ins for the board's security drivers.

#include "uefi/base.h"

namespace board {

/// POST always asks for the user password, unless the switch "password-on-request" is on.
EFI_STATUS InstallPasswordPolicy();

EFI_STATUS InstallHashService();

/// The state of a firmware TPM with a SHA-1 and a SHA-256 bank, the latter active.
EFI_STATUS InstallTpmState();

/// `PKDefault`, `KEKDefault` and `dbDefault`, each with the platform's test certificate.
EFI_STATUS PublishDefaultKeys();

/// What the secure-boot page shows until the setup browser has looked at the keys more closely:
/// each key database as absent, its defaults or others.
EFI_STATUS PublishKeyStates();

}  // namespace board
