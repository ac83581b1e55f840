#pragma once

#include "uefi/base.h"

namespace board {

/// Keeps a `Boot####` entry for each volume with a default loader, and one for the shell.
///
/// The order of existing entries never changes. An entry that the user has deleted does not come
/// back while its device stays, and the entry of a device that has gone is withdrawn.
EFI_STATUS RefreshBootEntries();

}  // namespace board
