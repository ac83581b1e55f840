#include "gui/core/bitmap.h"

#include <cstring>
#include <new>

namespace gui {

Ref<Bitmap> Bitmap::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[count]);
  if (!pixels) return nullptr;
  auto bitmap = Ref<Bitmap>::Adopt(new Bitmap(width, height, std::move(pixels)));
  bitmap->Clear();
  return bitmap;
}

void Bitmap::Clear() { std::memset(pixels_.get(), 0, Pixels().size_bytes()); }

}  // namespace gui
