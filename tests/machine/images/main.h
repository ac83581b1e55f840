#pragma once

#include "uefi/system_table.h"

namespace test {

/// The entry point of a test application or test driver.
EFI_STATUS Main(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

}  // namespace test
