#include "gui/widgets/containers/stack_container.h"

#include "gui/core/focus.h"

namespace gui {

CStackContainer::CStackContainer(CView* parent)
    : CContainer(parent), content_(Make<CView>(GetHostView())), layout_(Make<CWrapLayout>()) {
  content_->SetLayout(layout_);
}

void CStackContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  layout_->spacing = ScaledSpacing();
  content_->Relayout();
}

void CStackContainer::OnWidthChanged() { FitHostWidth({content_}); }

void CStackContainer::OnHeightChanged() { FitHostHeight({content_}); }

bool CStackContainer::OnEvent(ActionCode action) {
  switch (action) {
    case ActionCode::Left:
    case ActionCode::Up: return MoveFocusTo(BroadcastNavigate(FocusTarget::Previous));
    case ActionCode::Right:
    case ActionCode::Down:
    case ActionCode::Next: return MoveFocusTo(BroadcastNavigate(FocusTarget::Next));
    case ActionCode::Home: CInputManager::Instance().FocusFirst(); return true;
    case ActionCode::End: return MoveFocusTo(BroadcastNavigate(FocusTarget::LastEnabled));
    default: return false;
  }
}

void CStackContainer::OnCommand(WidgetCommand command) {
  if (command == WidgetCommand::FocusGained) return NoteFocus();
  const auto key = KeyForCommand(command);
  if (!key) return CControl::OnCommand(command);
  if (!OnEvent(*key)) PassOn(command);
}

}  // namespace gui
