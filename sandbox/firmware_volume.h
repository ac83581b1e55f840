#pragma once

#include "uefi/bytes.h"
#include "uefi/protocol/firmware_volume2.h"

namespace sandbox {

/// The handle of the machine's one firmware volume.
EFI_HANDLE FirmwareVolume();

/// Appends a section to a file of the volume, creating the file if need be.
void AddFirmwareSection(const EFI_GUID& file, EFI_SECTION_TYPE type, uefi::ByteView data);

void RemoveFirmwareFile(const EFI_GUID& file);

}  // namespace sandbox
