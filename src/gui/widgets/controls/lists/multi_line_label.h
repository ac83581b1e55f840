#pragma once

#include "gui/widgets/controls/lists/list_row.h"

namespace gui {

/// Wrapped text that takes the focus and reports `Activate` like a button. It starts as wide as
/// its parent.
class CMultiLineLabel final : public CListRow {
 public:
  explicit CMultiLineLabel(CView* parent);

  bool OnEvent(ActionCode action) override;
};

}  // namespace gui
