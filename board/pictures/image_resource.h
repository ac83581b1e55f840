#pragma once

#include "uefi/system_table.h"

namespace board {

/// Installs `ImageResourceProtocol`, which serves the pictures of resources/pictures by id.
EFI_STATUS ImageResourceEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

}  // namespace board
