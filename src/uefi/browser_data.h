#pragma once

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace uefi {

/// Writes `block` into the form browser's unsaved copy of a variable store.
EFI_STATUS SetBrowserData(ByteView block, const EFI_GUID& store_guid, const char16_t* store_name);

}  // namespace uefi
