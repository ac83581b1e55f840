#include "gui/widgets/containers/page_container.h"

#include <algorithm>

#include "gui/core/desktop.h"
#include "gui/widgets/control.h"

namespace gui {
namespace {

using Mode = PageNavigationMode;

constexpr uint32_t kSlideMilliseconds = 400;

/// Steps along the focus chain, and around its ends.
void FocusAlongChain(Direction direction) {
  const bool forward = direction == Direction::Forward;
  if (MoveFocusTo(CControl::NavigateFocus(forward ? FocusTarget::Next : FocusTarget::Previous)))
    return;
  MoveFocusTo(
      CControl::NavigateFocus(forward ? FocusTarget::FirstEnabled : FocusTarget::LastEnabled));
}

/// How far apart two spans of an axis lie; 0 when they overlap.
int GapBetween(int start, int end, int other_start, int other_end) {
  return std::max({0, other_start - end, start - other_end});
}

/// How far `to` lies from `from` on the way that `command` goes, counting a step aside twice;
/// none when it does not lie wholly that way.
std::optional<int> DistanceThatWay(const Rect& from, const Rect& to, WidgetCommand command) {
  const int aside_x = GapBetween(from.left, from.right, to.left, to.right);
  const int aside_y = GapBetween(from.top, from.bottom, to.top, to.bottom);
  const auto [ahead, aside] = [&] {
    switch (command) {
      case WidgetCommand::MoveLeft: return std::pair{from.left - to.right, aside_y};
      case WidgetCommand::MoveRight: return std::pair{to.left - from.right, aside_y};
      case WidgetCommand::MoveUp: return std::pair{from.top - to.bottom, aside_x};
      default: return std::pair{to.top - from.bottom, aside_x};
    }
  }();
  if (ahead < 0) return std::nullopt;
  return ahead + 2 * aside;
}

/// The view in `item` that takes the focus when the focus comes to the item.
CView* FocusableIn(CView& item) {
  if (!item.IsVisible()) return nullptr;
  if (item.GetOwner() && item.IsFocusable() && item.IsEnabled()) return &item;
  if (CView* preferred = CView::FindNextFocusable(item.GetPreferredChild())) return preferred;
  return CView::FindNextFocusable(item.GetFirstChild());
}

}  // namespace

CPageContainer::CPageContainer(CView* parent) : CContainer(parent) {
  SetClassInfo(kClassName);
  slide_.duration_ms = kSlideMilliseconds;
  slide_.easing = EaseCubic;
  slide_.client = this;
}

CPageContainer::~CPageContainer() {
  if (slide_.IsRunning()) TransitionIdleFlag = true;
}

void CPageContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::NavigationMode) mode_ = value.As<Mode>();
    if (id == Property::TickInterval) {
      tick_timer_ = CTimerService::Instance().AddCallbackTimer([this] { OnTimer(0); }, value.Int());
    }
    if (id == Property::ClipChildren) {
      host_->SetClipChildren(value.Flag());
      GetView()->SetClipChildren(value.Flag());
    }
  }
}

void CPageContainer::OnTimer(int) { Report({ControlEventCode::Tick}); }

void CPageContainer::StartSlideIn() {
  slide_.Stop();
  PlaceForSlide();
  slide_.Start();
  TransitionIdleFlag = false;
}

void CPageContainer::PlaceForSlide() {
  CView& view = *GetView();
  if (!origin_) origin_ = {view.GetX(), view.GetY()};
  // An interrupted slide or fade must leave nothing behind. The page that comes is placed by the
  // first step alone, so that it is never drawn where it stood.
  if (fade_out) {
    view.SetPosition(origin_->x, origin_->y);
    view.SetVisible(true);
  } else {
    view.SetY(origin_->y);
  }
  OnAnimationStep(0, 0);
}

void CPageContainer::FinishSlide() {
  if (!slide_.IsRunning()) return;
  slide_.Stop();
  OnAnimationEnd(0);
}

void CPageContainer::OnAnimationStep(uint32_t, double value) {
  // The page that leaves is gone before the page that comes shows, so that their texts never
  // lie over each other.
  constexpr double kHandOver = 0.25;
  CView& view = *GetView();
  const auto alpha = [](double share) {
    return static_cast<uint8_t>(std::clamp(share, 0.0, 1.0) * kOpaque);
  };
  if (fade_out) {
    view.SetAlpha(alpha(1 - value / kHandOver));
  } else {
    view.SetX(static_cast<int>(origin_->x + view.GetWidth() * (1 - value)));
    view.SetAlpha(alpha((value - kHandOver) / (1 - kHandOver)));
  }
}

void CPageContainer::OnAnimationEnd(uint32_t) {
  CView& view = *GetView();
  if (std::exchange(fade_out, false)) {
    view.SetAlpha(kOpaque);
    view.SetVisible(false);
  } else {
    view.SetPosition(origin_->x, origin_->y);
    view.SetAlpha(kOpaque);
  }
  TransitionIdleFlag = true;
}

bool CPageContainer::OnEvent(ActionCode action) {
  if (const auto direction = DirectionOf(action)) {
    FocusAlongChain(*direction);
    return true;
  }
  switch (action) {
    case ActionCode::Next: FocusAlongChain(Direction::Forward); return true;
    case ActionCode::Home: CInputManager::Instance().FocusFirst(); return true;
    case ActionCode::End: FocusEnd(); return true;
    default: return ReportKey(action);
  }
}

void CPageContainer::FocusEnd() {
  const Ref<CView> last = CControl::NavigateFocus(FocusTarget::LastEnabled);
  if (!MoveFocusTo(last)) return;
  // The lists around that view scroll to it. A page would only start over.
  for (Ref<CView> view = last->GetParent(); view; view = view->GetParent()) {
    if (OwnerAs<CPageContainer>(view) || view->KeyEvent(ActionCode::End)) return;
  }
}

bool CPageContainer::ReportKey(ActionCode action) {
  ControlEvent event = {.code = ControlEventCode::Key, .key = action};
  if (action == ActionCode::Enter) event.code = ControlEventCode::Activate;
  if (action == ActionCode::Escape) event.code = ControlEventCode::Cancel;
  return Report(event).handled;
}

void CPageContainer::OnCommand(WidgetCommand command) {
  if (!GetView()->GetParent()) return;
  if (mode_ == Mode::Transparent) return PassOn(command);
  switch (command) {
    case WidgetCommand::MoveLeft: return Move(command, Direction::Backward);
    case WidgetCommand::MoveRight: return Move(command, Direction::Forward);
    case WidgetCommand::MoveUp: return OnUpOrDown(command, Direction::Backward);
    case WidgetCommand::MoveDown: return OnUpOrDown(command, Direction::Forward);
    case WidgetCommand::MoveNext:
      if (mode_ != Mode::Row && mode_ != Mode::Spatial) return PassOn(command);
      MoveFocusTo(FindNeighbourWrapping(Direction::Forward));
      return;
    case WidgetCommand::FocusGained: return OnFocusGained();
    case WidgetCommand::Repaint: GetView()->Invalidate(); return PassOn(command);
    default: return;
  }
}

void CPageContainer::OnFocusGained() {
  if (mode_ == Mode::Row || mode_ == Mode::Spatial) {
    RememberCurrentItem();
    return PassOn(WidgetCommand::FocusGained);
  }
  NoteFocus();
  GetView()->MarkPreferredChain();
}

void CPageContainer::OnUpOrDown(WidgetCommand command, Direction direction) {
  if (mode_ == Mode::Wrap || mode_ == Mode::Nested || mode_ == Mode::Spatial)
    return Move(command, direction);
  const Mode leaving = direction == Direction::Forward ? Mode::RowLeavingDown : Mode::RowLeavingUp;
  if (mode_ == leaving || mode_ == Mode::RowLeavingBoth) PassOn(command);
}

void CPageContainer::Move(WidgetCommand command, Direction direction) {
  if (mode_ == Mode::Spatial) {
    MoveFocusTo(FindNeighbourThatWay(command));
    return;
  }
  if (MoveFocusTo(FindNeighbour(direction)) || mode_ == Mode::ClosedRow) return;
  const bool outermost = GetView()->GetParent() == CDesktop::Instance().GetView();
  if ((mode_ == Mode::Nested || mode_ == Mode::Row) && !outermost) return PassOn(command);
  MoveFocusTo(FindNeighbourWrapping(direction));
}

CView* CPageContainer::FindNeighbourThatWay(WidgetCommand command) {
  CView* current = GetCurrentItem();
  if (!current) return FindNeighbour(Direction::Forward);
  const Rect from = current->GetRect();
  CView* nearest = nullptr;
  int nearest_distance = 0;
  for (CView* item = GetContentView()->GetFirstChild(); item; item = item->GetNextSibling()) {
    CView* focusable = item == current ? nullptr : FocusableIn(*item);
    const auto distance =
        focusable ? DistanceThatWay(from, item->GetRect(), command) : std::nullopt;
    if (!distance || (nearest && *distance >= nearest_distance)) continue;
    nearest = focusable;
    nearest_distance = *distance;
  }
  return nearest;
}

}  // namespace gui
