#pragma once

#include "gui/core/view.h"

namespace gui {

/// The direction in which a list runs.
enum class Orientation { Vertical, Horizontal };

/// Reads and writes geometry along one direction, so that rows and columns share their code.
struct Axis {
  Orientation orientation;

  bool IsVertical() const { return orientation == Orientation::Vertical; }

  int Start(const Rect& rect) const { return IsVertical() ? rect.top : rect.left; }
  int End(const Rect& rect) const { return IsVertical() ? rect.bottom : rect.right; }
  int Length(const Rect& rect) const { return End(rect) - Start(rect); }
  int Position(const CView& view) const { return Start(view.GetFrame()); }
  int Length(const CView& view) const { return Length(view.GetFrame()); }

  /// The position of `view` with this axis's coordinate replaced.
  Point WithPosition(const CView& view, int position) const {
    return IsVertical() ? Point{view.GetX(), position} : Point{position, view.GetY()};
  }
  void SetPosition(CView& view, int position) const {
    if (position == Position(view)) return;
    IsVertical() ? view.SetY(position) : view.SetX(position);
  }
  void SetLength(CView& view, int length) const {
    IsVertical() ? view.SetHeight(length) : view.SetWidth(length);
  }
};

inline constexpr Axis kVerticalAxis = {Orientation::Vertical};
inline constexpr Axis kHorizontalAxis = {Orientation::Horizontal};

}  // namespace gui
