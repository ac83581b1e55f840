#include "gui/widgets/containers/stack_container.h"

#include <algorithm>

#include "gui/widgets/control.h"

namespace gui {
namespace {

/// The keyboard order covers this many items at most; the others keep their places in it.
constexpr size_t kMostOrderedItems = 10;

}  // namespace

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

void CStackContainer::OnLeftUp(const PointerEvent&) {
  std::vector<CView*> items = layout_->Drop(*content_);
  std::erase_if(items,
                [](const CView* item) { return !item->IsVisible() || !item->IsFocusable(); });
  // Of items on the same x, the one earlier in the child order comes first.
  std::ranges::stable_sort(items, {}, &CView::GetX);
  if (items.size() > kMostOrderedItems) items.resize(kMostOrderedItems);
  CControl::FocusChainMove(items);
}

bool CStackContainer::OnEvent(ActionCode action) {
  switch (action) {
    case ActionCode::Left:
    case ActionCode::Up: return MoveFocusTo(CControl::NavigateFocus(FocusTarget::Previous));
    case ActionCode::Right:
    case ActionCode::Down:
    case ActionCode::Next: return MoveFocusTo(CControl::NavigateFocus(FocusTarget::Next));
    case ActionCode::Home: CInputManager::Instance().FocusFirst(); return true;
    case ActionCode::End: return MoveFocusTo(CControl::NavigateFocus(FocusTarget::LastEnabled));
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
