#pragma once

#include "post/picture/picture.h"

// Baseline JPEG with three components, sampled 4:4:4 or 4:2:0. Any other file, and a damaged one,
// gives EFI_UNSUPPORTED.

namespace post {

bool IsJpeg(std::span<const uint8_t> file);

/// For the boot logo. Takes restart intervals and files without a JFIF segment.
uefi::Result<Picture> DecodeJpegToBlt(std::span<const uint8_t> file);

/// For the image cache. Wants a JFIF segment and refuses restart intervals.
uefi::Result<Picture> DecodeJpegToRgb(std::span<const uint8_t> file);

}  // namespace post
