#pragma once

#include <memory>
#include <optional>

#include "gui/core/bitmap.h"
#include "gui/core/canvas.h"
#include "gui/core/view.h"

namespace gui {

/// The off-screen picture of one view, together with the painting that produced it. A surface
/// that shows nothing, or one plain colour, holds no pixels; one that shows a plate over all of it
/// holds only the pixels of its corners.
class CSurface {
 public:
  CSurface(int width, int height) : width_(width), height_(height) {}

  /// Shows `painting` in place of the previous one. Returns whether anything changed.
  bool Replace(Canvas painting);
  /// Shows `painting` on top of what is there.
  void PaintOver(const Canvas& painting);

  /// The pixels, for writing directly. Null when there is no memory for them.
  Bitmap* GetWritableBitmap();
  /// Null while the surface is all `GetSolidColor`.
  const Bitmap* GetBitmap() const { return bitmap_; }
  Color GetSolidColor() const { return solid_color_; }
  /// While the surface is a plate of `GetSolidColor`: its four corners, put together as one
  /// plate of twice their side.
  const Bitmap* GetCorners() const { return corners_; }

  /// The bitmap, or the corners, seen through `matrix`, kept until the pixels change or
  /// `DropFiltered`. Null when there are neither, or no memory.
  Image GetFiltered(const ColorMatrix& matrix);
  void DropFiltered() { filtered_ = nullptr; }

 private:
  /// The corners of a plate that covers the surface, when it is one whose corners do not meet.
  static Ref<Bitmap> RenderCorners(const Canvas& painting, int width, int height);

  int width_;
  int height_;
  /// None when the pixels no longer follow from one painting.
  std::optional<Canvas> painting_ = Canvas();
  Color solid_color_ = kTransparent;
  Ref<Bitmap> bitmap_;
  Ref<Bitmap> corners_;
  /// The bitmap is also the picture of its painting for other surfaces, and is never written.
  bool shared_ = false;
  Ref<Bitmap> filtered_;
};

/// A surface of `width` x `height` that reads as transparent black. One whose size is not
/// positive, or too large for memory, has no pixels: drawing into it shows nothing, and it is
/// destroyed like any other.
std::unique_ptr<CSurface> CreateSurface(int width, int height);
/// Frees the surface with its pixels and clears `surface`; does nothing when it is null.
void DestroySurface(std::unique_ptr<CSurface>& surface);
/// Lets go of the pictures that surfaces keep for others that paint the same.
void ForgetSharedPictures();

}  // namespace gui
