#pragma once

#include "post/picture/picture.h"

// Baseline JPEG with three components, sampled 4:4:4 or 4:2:0. Any other file, and a damaged one,
// gives EFI_UNSUPPORTED.

namespace post {

bool IsJpeg(std::span<const uint8_t> file);

/// For the boot logo. Takes restart intervals and files without a JFIF segment.
uefi::Result<Picture> DecodeJpegToBlt(std::span<const uint8_t> file);

/// The same into `*blt`, a buffer of `*blt_size` bytes or, when null, a pool buffer that is
/// allocated and that the caller frees. The buffer must hold the picture with its width and height
/// rounded up to multiples of 16; a smaller one gives EFI_BUFFER_TOO_SMALL and that size in
/// `*blt_size`, and nothing is decoded. The result has rows of `*columns` (the width) pixels, and
/// `*blt_size` says how many bytes it fills: when the width is a multiple of 16, rows of padding
/// may follow the picture's own.
EFI_STATUS DecodeJpegToBlt(std::span<const uint8_t> file, Picture::Pixel** blt, uint32_t* blt_size,
                           uint32_t* height, uint32_t* width, uint32_t* columns);

/// For the image cache. Wants a JFIF segment and refuses restart intervals.
uefi::Result<Picture> DecodeJpegToRgb(std::span<const uint8_t> file);

}  // namespace post
