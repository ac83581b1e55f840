#pragma once

namespace utilities {

/// F12: saves what the screen shows as a BMP file on a USB drive that the user picks. Whatever was
/// on the screen, an open question included, is there again afterwards.
void OnScreenCaptureKey();

}  // namespace utilities
