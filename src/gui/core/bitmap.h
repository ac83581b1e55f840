#pragma once

#include <memory>
#include <span>

#include "gui/core/color.h"
#include "gui/core/geometry.h"
#include "gui/core/ref.h"

namespace gui {

/// A block of premultiplied pixels, row after row without padding.
class Bitmap : public RefCounted {
 public:
  /// The longest side that the raster library can address.
  static constexpr int kMaxSide = 32767;

  /// A transparent bitmap; null when a side is out of range or there is no memory for it.
  static Ref<Bitmap> Create(int width, int height);
  /// The same with its pixels undefined, for a caller that writes every one before reading any.
  static Ref<Bitmap> CreateUncleared(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  std::span<Pixel> Pixels() { return {pixels_.get(), Offset(height_)}; }
  std::span<const Pixel> Pixels() const { return {pixels_.get(), Offset(height_)}; }
  Pixel* Row(int y) { return pixels_.get() + Offset(y); }
  const Pixel* Row(int y) const { return pixels_.get() + Offset(y); }

  /// Makes every pixel transparent.
  void Clear();

 private:
  Bitmap(int width, int height, std::unique_ptr<Pixel[]> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  size_t Offset(int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_); }

  int width_;
  int height_;
  std::unique_ptr<Pixel[]> pixels_;
};

/// A finished picture, shared by everyone who shows it.
using Image = Ref<const Bitmap>;

}  // namespace gui
