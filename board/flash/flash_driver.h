// The board's `FlashUpdateProtocol`. It takes a file with an intact `UpdateHeader` that names this
// board's model. The same code is resident and, as FlashDriver.efi, travels in each update file.
#pragma once

#include "uefi/system_table.h"

namespace board {

EFI_STATUS InstallResidentFlashDriver();

EFI_STATUS CarriedFlashDriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

}  // namespace board
