#pragma once

#include "uefi/system_table.h"

namespace uefi {

/// Follows every change to the system table.
inline void UpdateSystemTableCrc() {
  gST->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &gST->Hdr.CRC32);
}

}  // namespace uefi
