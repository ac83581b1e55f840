#pragma once

#include "post/picture/jpeg_file.h"
#include "post/picture/picture.h"

namespace post {

/// Decodes the file's scan. `EFI_UNSUPPORTED` for an invalid code or data that ends early.
uefi::Result<Picture> DecodeJpegScan(const JpegFile& file);

}  // namespace post
