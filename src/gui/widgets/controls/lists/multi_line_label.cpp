#include "gui/widgets/controls/lists/multi_line_label.h"

namespace gui {

CMultiLineLabel::CMultiLineLabel(CView* parent)
    : CListRow(parent, parent ? parent->GetWidth() : 0) {
  SetAction([this] { ReportAction({ControlEventCode::Activate}); });
}

bool CMultiLineLabel::OnEvent(ActionCode action) {
  if (action == ActionCode::Next) return false;
  if (action != ActionCode::Enter) return CControl::OnEvent(action);
  if (IsOperable()) Activate();
  return true;
}

}  // namespace gui
