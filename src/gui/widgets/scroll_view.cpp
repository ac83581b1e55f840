#include "gui/widgets/scroll_view.h"

#include "gui/core/canvas.h"
#include "gui/core/input_manager.h"
#include "gui/widgets/widget_command.h"

namespace gui {
namespace {

constexpr int kThumbInset = 10;
constexpr int kThumbWidth = 3;
constexpr int kShortestThumb = 10;

}  // namespace

CScrollView::CScrollView(CView* parent, DragAxes axes) : CWidget(parent), animator_(axes) {
  GetView()->SetClipChildren(true);
  GetView()->SetAcceptsPointer(true);
  GetView()->SetOwnSurface(true);
}

void CScrollView::SetContent(CView* content) {
  content_ = animator_.view = animator_.fling_view = content;
  UpdateLimits();
  const auto follow_content = [self = WeakRef<CScrollView>(this)] {
    if (self) self->UpdateLimits();
  };
  content->AddListener(Make<CViewListener>(follow_content),
                       ViewChange::Y | ViewChange::Width | ViewChange::Height);
}

void CScrollView::UpdateLimits() {
  if (!content_) return;
  const int min_x = std::min(0, GetView()->GetWidth() - content_->GetWidth());
  const int min_y = std::min(0, GetView()->GetHeight() - content_->GetHeight());
  animator_.x_limits = animator_.fling_x_limits = {min_x, 0};
  animator_.y_limits = animator_.fling_y_limits = {min_y, 0};
  if (content_->GetX() < min_x) content_->SetX(min_x);
  if (content_->GetY() < min_y) content_->SetY(min_y);
  GetView()->Invalidate();
}

Rect CScrollView::GetThumb() const {
  const int window = GetView()->GetHeight();
  const int content = content_ ? content_->GetHeight() : 0;
  if (animator_.axes != DragAxes::Vertical || window <= 0 || content <= window) return {};

  const int length = std::max(window - (content - window) * window / content, kShortestThumb);
  const int top = Limits{0, window - length}.Clamp(-(window * content_->GetY() / content));
  return Rect::FromSize(GetView()->GetWidth() - kThumbInset, top, kThumbWidth, length);
}

void CScrollView::Paint(Canvas& canvas) {
  const Rect thumb = GetThumb();
  if (!thumb.IsEmpty())
    canvas.FillRoundRect(thumb, kThumbWidth / 2, {.color = kWhite, .anti_alias = true});
}

void CScrollView::OnLeftDown(const PointerEvent&) {
  // The event may come from a row and be relative to that.
  const Point pointer = CInputManager::Instance().GetPointerPosition();
  const Rect grip = GetThumb().Moved(GetView()->GetAbsX() + 1, GetView()->GetAbsY() + 1);
  animator_.inverse_vertical = grip.Contains(pointer.x, pointer.y);
  animator_.Press();
}

void CScrollView::OnLeftUp(const PointerEvent& event) {
  animator_.Release();
  // A fling follows the pointer, and so would undo a drag of the thumb.
  if (animator_.inverse_vertical) animator_.StopFling();
  CWidget::OnLeftUp(event);
}

void CScrollView::OnCommand(WidgetCommand command) {
  if (KeyForCommand(command) || command == WidgetCommand::RestoreOrder ||
      command == WidgetCommand::BringIntoSight || command == WidgetCommand::FocusGained ||
      command == WidgetCommand::FocusLost) {
    GetView()->BubbleCommand(command);
  }
}

}  // namespace gui
