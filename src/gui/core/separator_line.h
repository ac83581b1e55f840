#pragma once

#include "gui/core/widget.h"

namespace gui {

/// A line across its view, in the view's text colour.
class CSeparatorLine : public CWidget {
 public:
  /// Other values draw nothing.
  enum class Style : uint32_t {
    Hairline = 0,  ///< Along the bottom row or the right column.
    Bar = 1,       ///< As thick as the view.
    FadeToLeft = 4,
    FadeToRight = 5,
    FadeToEnds = 6,
  };

  using CWidget::CWidget;

  void Paint(Canvas& canvas) override;

  Style style = Style::Bar;
  bool vertical = false;
};

}  // namespace gui
