#pragma once

#include <span>
#include <vector>

#include "gui/core/geometry.h"

namespace gui {

/// The parts of the screen that must be composited again, as rectangles that never overlap.
class DirtyRegion {
 public:
  static constexpr size_t kMaxRects = 40;

  /// Adds the part of `rect` that lies on `screen`. One rectangle too many makes it all dirty.
  void Add(const Rect& rect, const Rect& screen);
  std::span<const Rect> GetRects() const { return rects_; }
  /// Whether all of `screen` is dirty, so that nothing can be added.
  bool Covers(const Rect& screen) const {
    return rects_.size() == 1 && rects_.front().Contains(screen);
  }
  /// Whether one of the rectangles holds all of `rect`.
  bool Holds(const Rect& rect) const;

 private:
  std::vector<Rect> rects_;
};

}  // namespace gui
