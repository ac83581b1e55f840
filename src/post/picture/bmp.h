#pragma once

#include "post/picture/picture.h"

namespace post {

bool IsBmp(std::span<const uint8_t> file);

/// Decodes an uncompressed, bottom-up BMP file of 1, 4, 8, 24 or 32 bits per pixel. Any other
/// file, and one shorter than its header promises, gives EFI_UNSUPPORTED.
uefi::Result<Picture> DecodeBmpToBlt(std::span<const uint8_t> file);

}  // namespace post
