#pragma once

#include "uefi/bytes.h"
#include "uefi/result.h"

namespace update {

/// The firmware image of an update file: what follows a capsule header that states the file's own
/// size, or else the whole file. EFI_VOLUME_CORRUPTED when the header points beyond the end.
uefi::Result<uefi::ByteView> FirmwareImageIn(uefi::ByteView file);

/// The file has a capsule header that promises more bytes than there are.
bool IsCutOff(uefi::ByteView file);

/// The update file that the firmware's early phase left in memory, without its wrapper, or nothing.
uefi::ByteView FindFlashUpdateCapsule();

}  // namespace update
