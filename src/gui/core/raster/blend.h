#pragma once

// The pixel operations of the compositor. `area` is in the coordinates of `target` and must lie
// inside it, and inside `source`, whose top left corner is at `origin`.

#include "gui/core/bitmap.h"
#include "gui/core/raster/mask.h"
#include "gui/core/view.h"

namespace gui {

/// Replaces the pixels.
void FillArea(Bitmap& target, const Rect& area, Color color);
void CopyArea(Bitmap& target, const Rect& area, const Bitmap& source, Point origin);

/// Lays a colour or a picture over the pixels.
void BlendColor(Bitmap& target, const Rect& area, Color color, uint8_t alpha);
void BlendArea(Bitmap& target, const Rect& area, const Bitmap& source, Point origin, uint8_t alpha);
/// The same as filling `area` with `ground` and then blending, in one pass.
void BlendAreaOnto(Bitmap& target, const Rect& area, const Bitmap& source, Point origin,
                   uint8_t alpha, Color ground);
/// Lays a premultiplied pixel over the pixels as far as `mask`, whose top left corner is at
/// `origin`, covers them. This is what the raster library makes of it, to the bit.
void BlendThroughMask(Bitmap& target, const Rect& area, const Mask& mask, Point origin,
                      Pixel pixel);
/// The same where the mask would cover every pixel of `area` whole.
void BlendPixel(Bitmap& target, const Rect& area, Pixel pixel);
/// What the raster library makes of filling a shape, whose coverage `mask` holds, in an opaque
/// pixel, to the bit: its fills round otherwise than its blending.
void FillThroughMask(Bitmap& target, const Rect& area, const Mask& mask, Point origin, Pixel pixel);

Color ApplyColorMatrix(const ColorMatrix& matrix, Color color);
void ApplyColorMatrix(const ColorMatrix& matrix, Bitmap& bitmap);

}  // namespace gui
