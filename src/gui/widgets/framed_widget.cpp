#include "gui/widgets/framed_widget.h"

#include "gui/core/canvas.h"

namespace gui {

CFramedWidget::CFramedWidget(CView* parent) : CWidget(parent), host_(Make<CView>(GetView())) {
  move_tracker_.view = GetView();
  resize_tracker_.view = GetView();
  fling_animator_.view = GetView();
  fling_animator_.fling_view = GetView();
  host_->SetClipChildren(true);
  host_->SetPosition(host_inset_x_, host_inset_y_);
  GetView()->SetOwnSurface(true);
}

void CFramedWidget::Paint(Canvas& canvas) {
  constexpr int kShadowClearance = 2;

  const CView& view = *GetView();
  const Rect frame = view.GetBounds().Grown(-frame_margin_);
  if (frame.IsEmpty()) return;
  if (view.GetGlow()) {
    const Blur blur = {frame_margin_ - kShadowClearance, BlurStyle::Outer};
    canvas.FillRoundRect(frame, corner_radius_,
                         {.color = shadow_colour_, .anti_alias = true, .blur = blur});
  }
  if (view.GetFill()) {
    canvas.FillRoundRect(frame, corner_radius_, {.color = fill_colour_, .anti_alias = true});
  }
  if (view.GetOutline()) {
    canvas.StrokeRoundRect(frame, corner_radius_,
                           {.color = border_colour_, .anti_alias = true, .stroke_width = 1});
  }
}

void CFramedWidget::OnLeftDown(const PointerEvent& event) {
  if (move_by_drag) {
    GetView()->Raise();
    move_tracker_.BeginDrag();
  } else if (resize_by_drag) {
    resize_tracker_.BeginDrag();
  } else if (fling_scroll) {
    fling_animator_.Press();
  } else {
    CWidget::OnLeftDown(event);
  }
}

void CFramedWidget::OnLeftUp(const PointerEvent& event) {
  if (move_by_drag) {
    move_tracker_.EndDrag();
    CWidget::OnLeftUp(event);
  } else if (resize_by_drag) {
    resize_tracker_.EndDrag();
  } else if (fling_scroll) {
    fling_animator_.Release();
  } else {
    CWidget::OnLeftUp(event);
  }
}

void CFramedWidget::OnWidthChanged() { host_->SetWidth(GetView()->GetWidth() - 2 * host_inset_x_); }

void CFramedWidget::OnHeightChanged() {
  host_->SetHeight(GetView()->GetHeight() - 2 * host_inset_y_);
}

void CFramedWidget::FitHostWidth(std::initializer_list<CView*> parts) {
  CFramedWidget::OnWidthChanged();
  for (CView* part : parts) part->SetWidth(host_->GetWidth());
}

void CFramedWidget::FitHostHeight(std::initializer_list<CView*> parts) {
  CFramedWidget::OnHeightChanged();
  for (CView* part : parts) part->SetHeight(host_->GetHeight());
}

void CFramedWidget::Watch(CView* view, ViewChange change, std::function<void()> update) {
  auto guarded = [self = WeakRef<CView>(GetView()), update = std::move(update)] {
    if (const Ref<CView> alive = self.Lock()) update();
  };
  view->AddListener(Make<CViewListener>(std::move(guarded)), change);
}

}  // namespace gui
