#pragma once

#include <span>

#include "gui/core/color.h"

namespace gui {

/// How far the blur reaches on each side of a pixel.
inline constexpr int kBoxBlurRadius = 10;

/// Replaces each pixel of the `width` by `height` picture by the opaque mean of the 21 by 21
/// pixels around it, repeating the edge pixels; alpha is ignored. Nothing changes when a side is
/// not positive, `pixels` is too short, or there is no memory to work in.
void BoxBlur(std::span<Pixel> pixels, int width, int height);

}  // namespace gui
