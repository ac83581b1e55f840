#include "gui/core/compositing/surface.h"

namespace gui {

bool CSurface::Replace(Canvas painting) {
  if (painting_ == painting) return false;

  const std::optional<Color> solid_color = painting.SolidColor();
  solid_color_ = solid_color.value_or(kTransparent);
  if (solid_color) {
    bitmap_ = nullptr;
  } else {
    if (bitmap_) {
      bitmap_->Clear();
    } else {
      bitmap_ = Bitmap::Create(width_, height_);
    }
    if (bitmap_) painting.RenderTo(*bitmap_);
  }
  painting_ = std::move(painting);
  return true;
}

}  // namespace gui
