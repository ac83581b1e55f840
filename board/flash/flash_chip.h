// The chip that holds the firmware's code: QEMU's parallel flash, mapped just below 4 GB.
#pragma once

#include "uefi/bytes.h"

namespace board::flash_chip {

inline constexpr size_t kSize = 0x37C000;
inline constexpr size_t kBlockSize = 4096;

/// Whether the chip holds `data` at `offset`.
bool Holds(size_t offset, uefi::ByteView data);

// Both take the offset of a block, and return false when the chip reports an error.
bool Erase(size_t offset);
bool Program(size_t offset, uefi::ByteView block);

}  // namespace board::flash_chip
