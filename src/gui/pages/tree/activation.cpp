#include "gui/pages/tree/activation.h"

#include "gui/pages/tools.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/control.h"
#include "uefi/protocol/simple_text_input.h"

namespace gui {
namespace {

/// Calls a copy, because a handler may replace itself. Says whether there was one.
template <typename Handler, typename... Arguments>
bool Call(Handler handler, Arguments&&... arguments) {
  if (handler) handler(arguments...);
  return static_cast<bool>(handler);
}

void OnKey(PageNode& node, ControlEvent& event) {
  const bool is_root = !node.GetParent();
  const bool captures_screen = is_root && CControl::GetKeyScanCode() == SCAN_F12;
  if (!captures_screen && Call(node.data.on_event, event)) return;
  if (!is_root || (ModalDialogRunning && !captures_screen)) return;
  event.handled = true;
  tools::DispatchFunctionKey(KeyRecord(*CControl::GetKeyRecord()));
}

/// A click on a row's prompt moves the focus to the row's value.
void FocusRowOf(const PageNode& label) {
  const PageNode* row = label.GetParent();
  if (row && row->data.kind == ItemKindCode::ControlRow) FocusNode(*row);
}

}  // namespace

void ActivateControlNode(PageNode& node, ControlEvent& event) {
  const Ref<PageNode> page(&node.GetRoot());
  const PageNodeData& data = node.data;
  switch (event.code) {
    using enum ControlEventCode;
    case Activate: Call(data.on_activate, event.value); break;
    case Cancel:
      event.handled = Call(data.on_cancel);
      // Esc on a page that has no use of its own for it is a function key.
      if (!event.handled && !node.GetParent() && !ModalDialogRunning) {
        event.handled = true;
        tools::DispatchFunctionKey(KeyRecord{.ScanCode = SCAN_ESC});
      }
      break;
    case Key: OnKey(node, event); break;
    case Tick:
      if (page.get() == ShownPage()) Call(data.on_tick);
      break;
    case PauseRefresh:
    case ResumeRefresh: TimedRefreshEnabled = event.code == ResumeRefresh; break;
    case RowFocusIn:
    case FocusIn: Call(data.on_focus, true); break;
    case RowFocusOut:
    case FocusOut: Call(data.on_focus, false); break;
    case PointerEntered:
    case PointerLeft: Call(data.on_hover, event.code == PointerEntered); break;
    case LabelClicked:
      if (!Call(data.on_event, event)) FocusRowOf(node);
      break;
    default: Call(data.on_event, event);
  }
}

}  // namespace gui
