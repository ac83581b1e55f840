// Searching the firmware volumes of an image that nobody vouches for.
#pragma once

#include "uefi/pool.h"
#include "uefi/protocol/firmware_volume2.h"

namespace update {

/// How deeply volumes and packed sections may lie within each other.
inline constexpr int kMaxNesting = 16;

/// The data of a section, without its header.
struct FoundSection {
  uefi::ByteView data;
  /// Holds `data` if that had to be unpacked. Otherwise it lies in the searched image.
  uefi::PoolBuffer storage = {};
};

/// The first section of a type in the firmware file `file`. Volumes are looked for every 4 KB, and
/// nested volumes and packed sections are opened. What is damaged counts as EFI_NOT_FOUND.
uefi::Result<FoundSection> FindFfsSection(uefi::ByteView image, const EFI_GUID& file,
                                          EFI_SECTION_TYPE type);

}  // namespace update
