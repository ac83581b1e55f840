#include "gui/core/bitmap.h"

#include <cstring>
#include <new>

namespace gui {

Ref<Bitmap> Bitmap::Create(int width, int height) {
  Ref<Bitmap> bitmap = CreateUncleared(width, height);
  if (bitmap) bitmap->Clear();
  return bitmap;
}

Ref<Bitmap> Bitmap::CreateUncleared(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<Pixel[]> pixels(new (std::nothrow) Pixel[count]);
  if (!pixels) return nullptr;
  return Ref<Bitmap>::Adopt(new Bitmap(width, height, std::move(pixels)));
}

void Bitmap::Clear() { std::memset(pixels_.get(), 0, Pixels().size_bytes()); }

}  // namespace gui
