#pragma once

#include <string_view>

#include "gui/core/text.h"
#include "gui/core/widget.h"

namespace gui {

/// A small white box with a hint. It starts hidden; whoever uses it places and shows it.
class CTooltip : public CWidget {
 public:
  explicit CTooltip(CView* parent);

  /// Wraps the text at `wrap_width`, or at a width of its own for 0, and fits the box around it.
  void SetText(std::u16string_view text, int wrap_width = 0);
  void SetColours(Color box, Color text);

  void OnWidthChanged() override;

 private:
  Ref<CText> text_;
};

}  // namespace gui
