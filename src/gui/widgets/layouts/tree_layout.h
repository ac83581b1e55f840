#pragma once

#include "gui/widgets/layouts/ordered_layout.h"
#include "gui/widgets/layouts/spacing.h"

namespace gui {

/// Stacks the visible children, indented by the room for a tree node's arrow.
class CTreeLayout final : public OrderedLayout {
 public:
  static constexpr int kIndent = 20;

  void Arrange(CView& view) override;
  /// The height of the children with both margins, as last arranged; 0 without any.
  int GetExtent() const { return extent_; }

  Spacing spacing;

 private:
  int extent_ = 0;
};

}  // namespace gui
