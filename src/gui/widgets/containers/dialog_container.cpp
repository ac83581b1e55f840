#include "gui/widgets/containers/dialog_container.h"

namespace gui {

void CDialogContainer::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::MoveLeft:
    case WidgetCommand::MoveUp: MoveFocusTo(FindNeighbourWrapping(Direction::Backward)); break;
    case WidgetCommand::MoveRight:
    case WidgetCommand::MoveDown:
    case WidgetCommand::MoveNext: MoveFocusTo(FindNeighbourWrapping(Direction::Forward)); break;
    case WidgetCommand::FocusGained:
      NoteFocus();
      GetView()->MarkPreferredChain();
      break;
    default: break;
  }
}

}  // namespace gui
