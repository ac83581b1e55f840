#include "gui/core/compositing/surface.h"

#include "gui/core/raster/blend.h"

namespace gui {

std::unique_ptr<CSurface> CreateSurface(int width, int height) {
  return std::make_unique<CSurface>(width, height);
}

void DestroySurface(std::unique_ptr<CSurface>& surface) { surface.reset(); }

bool CSurface::Replace(Canvas painting) {
  if (painting_ == painting) return false;
  filtered_ = nullptr;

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

void CSurface::PaintOver(const Canvas& painting) {
  if (Bitmap* bitmap = GetWritableBitmap()) painting.RenderTo(*bitmap);
}

Bitmap* CSurface::GetWritableBitmap() {
  painting_.reset();
  filtered_ = nullptr;
  if (bitmap_) return bitmap_;
  bitmap_ = Bitmap::Create(width_, height_);
  if (bitmap_) FillArea(*bitmap_, bitmap_->Bounds(), solid_color_);
  return bitmap_;
}

Image CSurface::GetFiltered(const ColorMatrix& matrix) {
  if (filtered_ || !bitmap_) return filtered_;
  filtered_ = Bitmap::Create(width_, height_);
  if (!filtered_) return nullptr;
  CopyArea(*filtered_, filtered_->Bounds(), *bitmap_, {});
  ApplyColorMatrix(matrix, *filtered_);
  return filtered_;
}

}  // namespace gui
