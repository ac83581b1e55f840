#pragma once

#include <cstdint>
#include <vector>

#include "gui/core/canvas.h"
#include "gui/core/geometry.h"

namespace gui {

/// How much of each pixel a shape covers, from 0 to 255.
class Mask {
 public:
  Mask() = default;
  /// Covers nothing yet. `bounds` is relative to the origin of the shape.
  explicit Mask(const Rect& bounds);

  const Rect& Bounds() const { return bounds_; }
  int Stride() const { return stride_; }
  /// `y` counts from the top of the mask.
  uint8_t* Row(int y) { return coverage_.data() + y * stride_; }
  const uint8_t* Row(int y) const { return coverage_.data() + y * stride_; }

  /// Adds the coverage of `shape`, moved by `offset`, which must lie within the bounds.
  void Add(const Mask& shape, Point offset);
  /// Larger by the radius on every side.
  Mask Blurred(const Blur& blur) const;

 private:
  void BoxBlurBothWays(int radius);

  Rect bounds_;
  int stride_ = 0;
  std::vector<uint8_t> coverage_;
};

}  // namespace gui
