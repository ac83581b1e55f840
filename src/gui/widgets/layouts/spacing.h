#pragma once

namespace gui {

/// The margins and gaps of a layout in two dimensions, in screen pixels.
struct Spacing {
  int left_margin = 0;
  int top_margin = 0;
  int horizontal_gap = 0;
  int vertical_gap = 0;
};

}  // namespace gui
