#pragma once

#include <optional>
#include <utility>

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

/// The same into `rgb`, `rows` rows of `row_length` pixels of three bytes each, red first: the
/// part of the picture that fits is written, the rest left as it is. False for a file that the
/// other form refuses, and for a buffer smaller than it is said to be.
bool DecodeJpegToRgb(std::span<const uint8_t> file, std::span<uint8_t> rgb, uint32_t row_length,
                     uint32_t rows);

/// The width and height of a file that `DecodeJpegToRgb` may take; none for another file.
std::optional<std::pair<uint32_t, uint32_t>> JpegSize(std::span<const uint8_t> file);

}  // namespace post
