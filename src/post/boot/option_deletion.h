#pragma once

// Deleting an option is a change like any other: saving removes its variable, discarding undoes it.

#include <cstdint>

#include "uefi/base.h"

namespace post {

/// Takes the option out of its table and its cached order, and tells the user. A legacy option is
/// never deleted.
void DeleteBootOption(uint16_t number);
void DeleteDriverOption(uint16_t number);

/// Puts the deleted options back into their tables, unless they have been saved.
void CancelOptionDeletions();

/// Deletes the variables of the deleted options. Those that fail stay pending.
EFI_STATUS CommitOptionDeletions();

}  // namespace post
