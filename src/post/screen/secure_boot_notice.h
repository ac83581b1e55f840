#pragma once

#include "uefi/base.h"

namespace post {

/// Tells the user that Secure Boot refused an image, if that is what `launch_status` says.
void ShowSecureBootViolation(EFI_STATUS launch_status);

/// The box alone, for `EFI_SECURITY_VIOLATION` only.
void ShowSecureBootViolationBox(EFI_STATUS launch_status);

}  // namespace post
