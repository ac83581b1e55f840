#include "gui/core/compositing/dirty_region.h"

#include <algorithm>

namespace gui {

void DirtyRegion::Add(const Rect& rect, const Rect& screen) {
  Rect merged = rect.Intersected(screen);
  if (merged.IsEmpty()) return;

  // Each merge makes the rectangle larger, so it may then meet one that it missed before.
  const auto absorb = [&merged](const Rect& other) {
    if (!other.Intersects(merged)) return false;
    merged = merged.United(other);
    return true;
  };
  while (std::erase_if(rects_, absorb) > 0) {
  }

  if (rects_.size() == kMaxRects) {
    rects_ = {screen};
  } else {
    rects_.push_back(merged);
  }
}

bool DirtyRegion::Holds(const Rect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&rect](const Rect& dirty) { return dirty.Contains(rect); });
}

}  // namespace gui
