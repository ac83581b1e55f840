#pragma once

#include "post/picture/picture.h"

namespace post {

bool IsBmp(std::span<const uint8_t> file);

/// Decodes an uncompressed, bottom-up BMP file of 1, 4, 8, 24 or 32 bits per pixel. Any other
/// file, and one shorter than its header promises, gives EFI_UNSUPPORTED.
uefi::Result<Picture> DecodeBmpToBlt(std::span<const uint8_t> file);

/// The same into `*blt`, a buffer of `*blt_size` bytes or, when null, a pool buffer that is
/// allocated and that the caller frees. A buffer that is too small gives EFI_BUFFER_TOO_SMALL and
/// the size needed in `*blt_size`, and nothing is decoded.
EFI_STATUS DecodeBmpToBlt(std::span<const uint8_t> file, Picture::Pixel** blt, size_t* blt_size,
                          uint32_t* height, uint32_t* width);

}  // namespace post
