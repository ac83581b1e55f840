#pragma once

#include "uefi/system_table.h"

namespace driver {

/// The entry point of `SetupBrowser`. After a failure nothing of the driver is left installed.
EFI_STATUS SetupBrowserEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

}  // namespace driver
