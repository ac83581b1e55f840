#pragma once

// Copies of the firmware's tables below 1 MB, for operating systems that search there.

#include "uefi/base.h"

namespace post {

/// Member of `HOOK_BEFORE_EFI_BOOT`.
EFI_STATUS LegacyTableCopyHook();

/// Member of `HOOK_BEFORE_LEGACY_BOOT`: the CSM brings an ACPI root pointer of its own.
void ClearLegacyRsdpCopy();

}  // namespace post
