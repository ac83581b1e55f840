#pragma once

#include <algorithm>

namespace gui {

/// A position in whole pixels.
struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

/// A position on a canvas. Whole numbers lie on the corners of pixels.
struct PointF {
  float x = 0;
  float y = 0;

  bool operator==(const PointF&) const = default;
};

/// A rectangle of whole pixels. The right column and the bottom row lie outside it.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr bool Contains(const Rect& other) const {
    return !IsEmpty() && !other.IsEmpty() && Intersected(other) == other;
  }
  /// Rectangles that only touch do not intersect.
  constexpr bool Intersects(const Rect& other) const { return !Intersected(other).IsEmpty(); }

  constexpr Rect Intersected(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  /// The smallest rectangle that holds both. An empty rectangle adds nothing.
  constexpr Rect United(const Rect& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  constexpr Rect Moved(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  /// Larger by `amount` on every side; smaller for a negative amount.
  constexpr Rect Grown(int amount) const {
    return {left - amount, top - amount, right + amount, bottom + amount};
  }

  bool operator==(const Rect&) const = default;
};

/// The point at two pixel coordinates.
constexpr PointF At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace gui
