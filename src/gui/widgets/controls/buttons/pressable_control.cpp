#include "gui/widgets/controls/buttons/pressable_control.h"

namespace gui {

void CPressableControl::Activate() {
  const Ref<CControl> alive = this;
  ReportAction({ControlEventCode::Activate});
  UpdateVisualState();
}

void CPressableControl::OnClick(const PointerEvent&) {
  if (IsOperable()) Activate();
}

bool CPressableControl::OnEvent(ActionCode action) {
  if (action != ActionCode::Enter) return CControl::OnEvent(action);
  if (IsOperable()) Activate();
  return true;
}

}  // namespace gui
