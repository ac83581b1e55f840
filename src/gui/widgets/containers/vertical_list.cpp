#include "gui/widgets/containers/vertical_list.h"

#include "gui/core/focus.h"
#include "gui/core/screen_scale.h"
#include "gui/core/view_listener.h"
#include "gui/widgets/control.h"

namespace gui {

CVerticalListContainer::CVerticalListContainer(CView* parent)
    : CScrollingContainer(parent, DragAxes::Vertical),
      layout_(Make<CLinearLayout>(Orientation::Vertical)) {
  SetClassInfo(kClassName);
  content_->SetAutoHeight(true);
  content_->SetLayout(layout_);
}

void CVerticalListContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  layout_->start = ScaleX(layout_words_.start);
  layout_->gap = ScaleX(layout_words_.gap);
  content_->Relayout();
}

int CVerticalListContainer::GetScrollMargin() const { return ScaleY(layout_words_.gap); }

bool CVerticalListContainer::OnEvent(ActionCode action) {
  if (action == kShowEnd) {
    Settle();
    // The page's help text and the lists around this one follow as if the focus had been there.
    if (const Ref<CView> last = ScrollToEnd(Direction::Forward)) {
      last->FocusIn();
      if (last != CControl::NavigateFocus(FocusTarget::Focused)) last->FocusOut();
    }
    return true;
  }
  if (CommandForKey(action)) Settle();
  switch (action) {
    case ActionCode::Up: Step(Direction::Backward); return true;
    case ActionCode::Down: Step(Direction::Forward); return true;
    case ActionCode::PageUp: Page(Direction::Backward); return true;
    case ActionCode::PageDown: Page(Direction::Forward); return true;
    case ActionCode::Home: MoveFocusTo(ScrollToEnd(Direction::Backward)); return true;
    case ActionCode::End: MoveFocusTo(ScrollToEnd(Direction::Forward)); return true;
    default: return false;
  }
}

void CVerticalListContainer::Step(Direction direction) {
  constexpr int kTopClearance = 16;

  CView* target = FindNeighbour(direction);
  if (!target) {
    MoveFocusTo(ScrollToEnd(direction));
    return;
  }
  const bool near_top = target->GetAbsY() < host_->GetAbsY() + kTopClearance;
  if (direction == Direction::Backward && near_top) {
    ScrollChildIntoView(content_, ScrollSubject(target, kVerticalAxis), host_, GetScrollMargin(),
                        Orientation::Vertical, ScrollAlignment::Start);
  } else {
    Reveal(target, kVerticalAxis, GetScrollMargin());
  }
  MoveFocusTo(target);
}

CView* CVerticalListContainer::ScrollToEnd(Direction end) {
  const bool last = end == Direction::Forward;
  CView* item = last ? content_->GetLastChild() : content_->GetFirstChild();
  while (item && !item->IsVisible()) item = last ? item->GetPrevSibling() : item->GetNextSibling();
  if (!item) return nullptr;

  ScrollChildIntoView(content_, item, host_, ScaleX(layout_words_.gap), Orientation::Vertical,
                      last ? ScrollAlignment::End : ScrollAlignment::Start);
  return last ? CView::FindPrevFocusable(item) : CView::FindNextFocusable(item);
}

/// A window's height, less what shows of the item that the window's edge cuts.
int CVerticalListContainer::PageDistance(Direction direction) const {
  const Rect window = GetView()->GetRect();
  const bool down = direction == Direction::Forward;
  const int edge = down ? window.bottom : window.top;
  for (const CView* item = content_->GetFirstChild(); item; item = item->GetNextSibling()) {
    const Rect rect = item->GetRect();
    if (!item->IsVisible() || rect.top >= edge || rect.bottom <= edge) continue;
    const int distance = down ? rect.top - window.top : window.bottom - rect.bottom;
    if (distance > 0) return distance;
  }
  return window.Height();
}

void CVerticalListContainer::Page(Direction direction) {
  const Rect window = GetView()->GetRect();
  const int distance = PageDistance(direction);
  const Limits ends = {window.Height() - content_->GetHeight(), 0};
  const int y =
      ends.Clamp(content_->GetY() + (direction == Direction::Forward ? -distance : distance));
  if (y == content_->GetY()) return;
  content_->SetY(y);

  for (CView* item = content_->GetFirstChild(); item; item = item->GetNextSibling()) {
    CView* target = CView::FindNextFocusable(item);
    if (!target || target->GetAbsY() >= window.bottom) return;
    if (target->GetAbsY() > window.top && MoveFocusTo(target)) return;
  }
}

void CVerticalListContainer::PlaceIntoView(const Rect& area) {
  const Rect window = host_->GetRect();
  const int above = window.top - area.top;
  const int below = area.bottom - window.bottom;
  if (above <= 0 && below <= 0) return;

  const int y = content_->GetY() + (above > 0 ? above : -below);
  Settle();
  content_->SetY(y);
}

void CVerticalListContainer::BringFocusIntoSight() {
  // Containers overwrite `CurrentFocusView` on the way up, so it may name one around this list.
  CView* view = CurrentFocusView;
  if (!ChildHolding(content_, view)) view = CControl::NavigateFocus(FocusTarget::Focused);
  if (!ChildHolding(content_, view)) return;
  // Rows that were just made take their heights from updates that would otherwise come later.
  CDeferredUpdateList::Instance().Flush();
  Settle();
  const CView* subject = ScrollSubject(view, kVerticalAxis);
  if (const auto edge = CrossedEdge(*subject, kVerticalAxis)) {
    PlaceChildAt(content_, subject, host_, GetScrollMargin(), *edge);
  }
}

void CVerticalListContainer::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::RestoreOrder:
      RestoreSiblingOrder();
      GetView()->Invalidate();
      break;
    case WidgetCommand::BringIntoSight: BringFocusIntoSight(); break;
    case WidgetCommand::FocusGained:
      NoteFocus();
      GetView()->MarkPreferredChain();
      break;
    case WidgetCommand::FocusLost: break;
    default:
      if (const auto key = KeyForCommand(command); !key || !OnEvent(*key)) PassOn(command);
  }
}

}  // namespace gui
