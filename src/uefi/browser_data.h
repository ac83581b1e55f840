#pragma once

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace uefi {

/// Reads the form browser's unsaved copy of a variable store into `block`. Bytes that the browser
/// does not hold stay as they are.
EFI_STATUS GetBrowserData(MutableByteView block, const EFI_GUID& store_guid,
                          const char16_t* store_name);

/// Writes `block` into the form browser's unsaved copy of a variable store.
EFI_STATUS SetBrowserData(ByteView block, const EFI_GUID& store_guid, const char16_t* store_name);

}  // namespace uefi
