#pragma once

#include "uefi/system_table.h"

namespace runtime {

/// Pool memory, aligned for any type, which `free` releases. Null when there is none.
void* Allocate(size_t size, EFI_MEMORY_TYPE type);

}  // namespace runtime
