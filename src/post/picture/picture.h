#pragma once

#include <memory>
#include <span>

#include "uefi/protocol/graphics_output.h"
#include "uefi/result.h"

namespace post {

/// A decoded picture, ready for `Blt`: row after row from the top, without padding.
class Picture {
 public:
  using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

  /// A black picture. EFI_UNSUPPORTED for no pixels, and for 2^30 or more.
  static uefi::Result<Picture> Create(uint32_t width, uint32_t height);

  std::span<Pixel> Pixels() { return {pixels_.get(), size_t{width} * height}; }
  std::span<const Pixel> Pixels() const { return {pixels_.get(), size_t{width} * height}; }
  std::span<Pixel> Row(size_t y) { return Pixels().subspan(y * width, width); }
  std::span<const Pixel> Row(size_t y) const { return Pixels().subspan(y * width, width); }

  uint32_t width = 0;
  uint32_t height = 0;

 private:
  std::unique_ptr<Pixel[]> pixels_;
};

}  // namespace post
