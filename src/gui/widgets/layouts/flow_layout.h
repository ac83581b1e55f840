#pragma once

#include <span>

#include "gui/widgets/layouts/ordered_layout.h"
#include "gui/widgets/layouts/spacing.h"

namespace gui {

/// Tries each child at a corner and moves it past every child that it would overlap, row by row.
/// Free-positioned children stay where they are; hidden ones take their room like the others.
class CFlowLayout final : public OrderedLayout {
 public:
  enum class Corner { TopLeft, BottomRight };

  void Arrange(CView& view) override;
  /// The height of the children before the first hidden one, with both margins, as last arranged.
  int GetExtent() const { return extent_; }

  Spacing spacing;
  Corner corner = Corner::TopLeft;

 private:
  Point FlowFromTopLeft(const CView& view, const CView& child, std::span<const Rect> taken) const;
  Point FlowFromBottomRight(const CView& view, const CView& child,
                            std::span<const Rect> taken) const;
  void Measure(std::span<CView* const> children);

  int extent_ = 0;
};

}  // namespace gui
