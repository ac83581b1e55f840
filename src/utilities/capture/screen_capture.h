#pragma once

#include "gui/core/bitmap.h"
#include "uefi/file.h"

namespace utilities {

/// Makes the pixels, the bottom row first, with a 32-bit BMP header the whole of a file that is
/// open for writing, and closes it. EFI_OUT_OF_RESOURCES when there is no memory for the picture.
EFI_STATUS WriteBmpFile(uefi::File file, const gui::Bitmap& pixels);

/// F12: saves what the screen shows as a BMP file on a USB drive that the user picks. Whatever was
/// on the screen, an open question included, is there again afterwards.
void OnScreenCaptureKey();

}  // namespace utilities
