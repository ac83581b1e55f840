#pragma once

#include <cstddef>

#include "post/screen/graphics.h"

// The progress bar that other drivers may drive on the logo screen.
namespace post {

/// The width is cut to a multiple of `steps`. Nothing is drawn before the logo screen is.
EFI_STATUS InitProgressBar(PixelRect bounds, size_t steps);

/// `EFI_UNSUPPORTED` when there is no bar.
EFI_STATUS AdvanceProgressBar();

/// The logo screen is up: a bar that was set up earlier appears now, one step further.
void RevealProgressBar();

}  // namespace post
