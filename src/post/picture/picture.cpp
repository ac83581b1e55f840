#include "post/picture/picture.h"

#include <new>

namespace post {

uefi::Result<Picture> Picture::Create(uint32_t width, uint32_t height) {
  constexpr uint64_t kTooManyPixels = uint64_t{1} << 30;

  const uint64_t count = uint64_t{width} * height;
  if (count == 0 || count >= kTooManyPixels) return uefi::Error{EFI_UNSUPPORTED};
  Picture picture;
  picture.pixels_.reset(new (std::nothrow) Pixel[count]());
  if (!picture.pixels_) return uefi::Error{EFI_OUT_OF_RESOURCES};
  picture.width = width;
  picture.height = height;
  return picture;
}

}  // namespace post
