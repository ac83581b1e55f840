#pragma once

#include "uefi/system_table.h"

namespace runtime {

/// Makes the image ready for C++: sets `gST`, `gBS` and `gRT`, and runs the global constructors.
/// Global destructors never run, since a driver stays until boot services end.
void Start(EFI_SYSTEM_TABLE* system_table);

}  // namespace runtime
