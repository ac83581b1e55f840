#include "gui/widgets/containers/scrolling_container.h"

#include "gui/widgets/control.h"

namespace gui {

CScrollingContainer::CScrollingContainer(CView* parent, DragAxes axes)
    : CContainer(parent),
      scroll_view_(Make<CScrollView>(GetHostView(), axes)),
      content_(Make<CView>(scroll_view_->GetView())) {
  scroll_view_->SetContent(content_);
  // Hiding or removing the last item moves no other, so the content would not notice by itself.
  Watch(content_, ViewChange::LaidOut, [this] { content_->AutoSize(); });
}

void CScrollingContainer::OnWidthChanged() {
  CFramedWidget::OnWidthChanged();
  if (!content_->IsAutoWidth()) content_->SetWidth(host_->GetWidth());
  scroll_view_->GetView()->SetWidth(host_->GetWidth());
}

void CScrollingContainer::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  if (!content_->IsAutoHeight()) content_->SetHeight(host_->GetHeight());
  scroll_view_->GetView()->SetHeight(host_->GetHeight());
}

void CScrollingContainer::Settle() {
  FinishScrolling();
  scroll_view_->StopFling();
}

const CView* CScrollingContainer::ScrollSubject(CView* view, Axis axis) const {
  const CView* item = ChildHolding(content_, view);
  return item && axis.Length(*item) > axis.Length(*host_) ? view : item;
}

std::optional<ScrollAlignment> CScrollingContainer::CrossedEdge(const CView& view,
                                                                Axis axis) const {
  if (axis.Start(view.GetRect()) < axis.Start(host_->GetRect())) return ScrollAlignment::Start;
  if (axis.End(view.GetRect()) > axis.End(host_->GetRect())) return ScrollAlignment::End;
  return std::nullopt;
}

void CScrollingContainer::Reveal(CView* view, Axis axis, int margin) {
  const CView* subject = ScrollSubject(view, axis);
  if (const auto edge = subject ? CrossedEdge(*subject, axis) : std::nullopt) {
    ScrollChildIntoView(content_, subject, host_, margin, axis.orientation, *edge);
  }
}

bool CScrollingContainer::RevealAndFocus(CView* view, Axis axis, int margin) {
  Reveal(view, axis, margin);
  return MoveFocusTo(view);
}

bool CScrollingContainer::FocusChainEnd(Direction end, Axis axis, int margin) {
  const bool last = end == Direction::Forward;
  CView* target =
      CControl::NavigateFocus(last ? FocusTarget::LastEnabled : FocusTarget::FirstEnabled);
  Settle();
  Reveal(last ? target : content_->GetFirstChild(), axis, margin);
  return MoveFocusTo(target);
}

}  // namespace gui
