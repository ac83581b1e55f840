// Reading the files of the running firmware.
#pragma once

#include "uefi/pool.h"
#include "uefi/protocol/firmware_volume2.h"

namespace uefi {

/// The data of a file's `instance`th section of a type, in one volume.
Result<PoolBuffer> ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file,
                                       EFI_SECTION_TYPE type, size_t instance = 0);

/// The same from the first volume that has it.
Result<PoolBuffer> FindFirmwareSection(const EFI_GUID& file,
                                       EFI_SECTION_TYPE type = EFI_SECTION_RAW,
                                       size_t instance = 0);

/// The first volume that holds a file, or null.
EFI_HANDLE FindVolumeWithFile(const EFI_GUID& file);

}  // namespace uefi
