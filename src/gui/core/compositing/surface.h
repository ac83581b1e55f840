#pragma once

#include "gui/core/bitmap.h"
#include "gui/core/canvas.h"

namespace gui {

/// The off-screen picture of one view, together with the painting that produced it. A surface
/// that shows nothing, or one plain colour, holds no pixels.
class CSurface {
 public:
  CSurface(int width, int height) : width_(width), height_(height) {}

  /// Shows `painting` in place of the previous one. Returns whether anything changed.
  bool Replace(Canvas painting);

  /// Null while the surface is all `GetSolidColor`.
  const Bitmap* GetBitmap() const { return bitmap_; }
  Color GetSolidColor() const { return solid_color_; }

 private:
  int width_;
  int height_;
  Canvas painting_;
  Color solid_color_ = kTransparent;
  Ref<Bitmap> bitmap_;
};

}  // namespace gui
