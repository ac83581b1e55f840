#include "gui/widgets/containers/container.h"

#include "gui/core/focus.h"

namespace gui {
namespace {

CView* FindFromEnd(const CView& items, Direction direction) {
  return direction == Direction::Forward ? CView::FindNextFocusable(items.GetFirstChild())
                                         : CView::FindPrevFocusable(items.GetLastChild());
}

}  // namespace

std::optional<Direction> DirectionOf(ActionCode action) {
  if (action == ActionCode::Left || action == ActionCode::Up) return Direction::Backward;
  if (action == ActionCode::Right || action == ActionCode::Down) return Direction::Forward;
  return std::nullopt;
}

bool MoveFocusTo(CView* view) {
  if (view) CInputManager::Instance().SetFocus(view);
  return view != nullptr;
}

CView* ChildHolding(const CView* parent, CView* view) {
  while (view && view->GetParent() != parent) view = view->GetParent();
  return view;
}

void CContainer::RememberCurrentItem() {
  if (ChildHolding(GetView(), CurrentFocusView)) GetView()->SetPreferredChild(CurrentFocusView);
}

void CContainer::NoteFocus() {
  RememberCurrentItem();
  CurrentFocusView = GetView();
  PassOn(WidgetCommand::FocusGained);
}

void CContainer::RestoreSiblingOrder() {
  CView* parent = GetView()->GetParent();
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyChildOrder(*parent);
  PassOn(WidgetCommand::RestoreOrder);
}

CView* CContainer::GetCurrentItem() {
  return ChildHolding(GetContentView(), GetView()->GetPreferredChild());
}

CView* CContainer::FindNeighbour(Direction direction) {
  const CView* current = GetCurrentItem();
  if (!current) return FindFromEnd(*GetContentView(), direction);
  return direction == Direction::Forward ? CView::FindNextFocusable(current->GetNextSibling())
                                         : CView::FindPrevFocusable(current->GetPrevSibling());
}

CView* CContainer::FindNeighbourWrapping(Direction direction) {
  CView* neighbour = FindNeighbour(direction);
  return neighbour ? neighbour : FindFromEnd(*GetContentView(), direction);
}

}  // namespace gui
