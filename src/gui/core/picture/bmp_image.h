#pragma once

#include "gui/core/bitmap.h"
#include "uefi/bytes.h"

namespace gui {

/// Decodes a BMP file as the interface shows it: 1, 4, 8, 16, 24 and 32 bits per pixel, 4- and
/// 8-bit run-length coding, bit fields, rows stored top-down or bottom-up, and the old 12-byte
/// header. Pixels that a run-length file skips stay transparent. Null for anything else, and for
/// a file shorter than its header promises.
Image DecodeBmpImage(uefi::ByteView file, int max_side);

}  // namespace gui
