#include "gui/widgets/containers/slide_out.h"

#include "gui/core/input_manager.h"
#include "gui/core/screen_scale.h"

namespace gui {
namespace {

constexpr uint32_t kSlideMilliseconds = 700;
constexpr int kCornerSize = 20;

}  // namespace

CSlideOutContainer::CSlideOutContainer(CView* parent)
    : CContainer(parent),
      content_(Make<CView>(GetHostView())),
      layout_(Make<CLinearLayout>(Orientation::Horizontal)),
      slide_(kSlideMilliseconds, [this] { SlideEnd(); }) {
  content_->SetVisible(false);
  content_->SetLayout(layout_);
}

void CSlideOutContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  if (const auto orientation = layout_words_.orientation) {
    const auto scale = orientation == Orientation::Vertical ? ScaleY : ScaleX;
    layout_->orientation = *orientation;
    layout_->start = scale(layout_words_.start);
    layout_->gap = scale(layout_words_.gap);
  }
  appearance.images.normal.ShowOn(*content_);
  content_->Relayout();
}

void CSlideOutContainer::OnWidthChanged() { FitHostWidth({content_}); }

void CSlideOutContainer::OnHeightChanged() { FitHostHeight({content_}); }

void CSlideOutContainer::OnEnter(const PointerEvent& event) {
  const bool in_corner = event.x >= GetView()->GetWidth() - kCornerSize && event.y <= kCornerSize;
  if (!open_ && in_corner) SetOpen(true);
}

void CSlideOutContainer::CloseIfPointerLeft() {
  const Point pointer = CInputManager::Instance().GetPointerPosition();
  if (open_ && pointer.x < GetView()->GetAbsX()) SetOpen(false);
}

void CSlideOutContainer::SetOpen(bool open) {
  if (slide_.IsRunning()) return;
  CView* view = GetView();
  if (!home_) home_ = {view->GetX(), view->GetY()};
  const Point away = {home_->x + view->GetWidth(), home_->y};

  open_ = open;
  slide_.Start(view, open ? away : *home_, open ? *home_ : away);
  content_->SetVisible(true);
  RegisterChildren();
}

void CSlideOutContainer::SlideEnd() {
  if (open_) return;
  // The empty view waits at home for the pointer.
  content_->SetVisible(false);
  GetView()->SetPosition(home_->x, home_->y);
}

void CSlideOutContainer::RegisterChildren() {
  for (const Ref<CView>& child : content_->GetChildren()) {
    CInputManager::Instance().RegisterFocusable(child, open_ && child->IsEnabled());
  }
  if (!open_) CInputManager::Instance().EnsureFocus();
}

bool CSlideOutContainer::OnEvent(ActionCode action) {
  if (action != ActionCode::Up && action != ActionCode::Down) return false;
  return MoveFocusTo(FindNeighbour(*DirectionOf(action)));
}

void CSlideOutContainer::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::MoveUp: OnEvent(ActionCode::Up); break;
    case WidgetCommand::MoveDown: OnEvent(ActionCode::Down); break;
    case WidgetCommand::FocusGained: NoteFocus(); break;
    case WidgetCommand::PointerLeft:
      // The pointer may go straight from an item to the outside.
      CloseIfPointerLeft();
      [[fallthrough]];
    default: PassOn(command);
  }
}

}  // namespace gui
