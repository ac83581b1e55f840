#include "gui/widgets/containers/setup_page_container.h"

#include "gui/widgets/containers/horizontal_list.h"

namespace gui {

CTarnSetupPageContainer::CTarnSetupPageContainer(CView* parent) : CPageContainer(parent) {
  SetClassInfo(kClassName);
}

void CTarnSetupPageContainer::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::MoveLeft: return ForwardToTabBar(ActionCode::Left);
    case WidgetCommand::MoveRight: return ForwardToTabBar(ActionCode::Right);
    case WidgetCommand::MoveNext: return PassOn(command);
    case WidgetCommand::FocusGained:
      NoteFocus();
      GetView()->MarkPreferredChain();
      return ReportFocusedRecord();
    default: return;
  }
}

void CTarnSetupPageContainer::ForwardToTabBar(ActionCode action) {
  CView* tab_bar = GetView()->GetFirstChild();
  while (tab_bar && !OwnerAs<CHorizontalListContainer>(tab_bar))
    tab_bar = tab_bar->GetNextSibling();
  if (!tab_bar || forwarding_) return;
  forwarding_ = true;
  tab_bar->KeyEvent(action);
  forwarding_ = false;
}

void CTarnSetupPageContainer::ReportFocusedRecord() {
  CView* focused = GetView()->GetPreferredChild();
  if (!OwnerAs<CPageContainer>(focused)) return;
  while (focused->GetPreferredChild()) focused = focused->GetPreferredChild();
  if (const CControl* control = ControlOf(focused)) {
    Report({.code = ControlEventCode::FocusedRecord, .record = control->GetActionData()});
  }
}

}  // namespace gui
