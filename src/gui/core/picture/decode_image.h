#pragma once

#include "gui/core/bitmap.h"
#include "uefi/bytes.h"

namespace gui {

/// Decodes a PNG, BMP or JPEG file. Null when it is none of these, damaged or absurdly large.
Image DecodeImage(uefi::ByteView file);

}  // namespace gui
