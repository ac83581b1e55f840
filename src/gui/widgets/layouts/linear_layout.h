#pragma once

#include "gui/widgets/axis.h"
#include "gui/widgets/layouts/ordered_layout.h"

namespace gui {

/// Lines the visible children up in a column or a row. Free-positioned ones stay where they are.
class CLinearLayout final : public OrderedLayout {
 public:
  explicit CLinearLayout(Orientation direction) : orientation(direction) {}

  void Arrange(CView& view) override;

  Orientation orientation;
  int start = 0;
  int gap = 0;
};

}  // namespace gui
