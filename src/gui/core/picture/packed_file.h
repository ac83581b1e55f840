#pragma once

#include "uefi/pool.h"

namespace gui {

/// The bytes of a file packed with LZMA: 5 bytes of properties, the unpacked size in 64 bits and
/// the stream. EFI_VOLUME_CORRUPTED when it is damaged or would unpack to more than `largest`.
uefi::Result<uefi::PoolBuffer> UnpackFile(uefi::ByteView packed, size_t largest);

}  // namespace gui
