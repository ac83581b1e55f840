#include "gui/widgets/containers/panel.h"

#include "gui/core/canvas.h"

namespace gui {

CPanel::CPanel(CView* parent)
    : CContainer(parent), content_(Make<CView>(GetHostView())), layout_(Make<CFlowLayout>()) {
  host_->SetClipChildren(false);
  content_->SetLayout(layout_);
  Watch(content_, ViewChange::LaidOut, [this] { FollowExtent(); });
}

void CPanel::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::PanelMode) mode_ = value.As<PanelMode>();
  }
  layout_->spacing = ScaledSpacing();
  layout_->corner = mode_ == PanelMode::ButtonRow ? CFlowLayout::Corner::BottomRight
                                                  : CFlowLayout::Corner::TopLeft;
  content_->Relayout();
  OnHeightChanged();
}

void CPanel::OnWidthChanged() { FitHostWidth({content_}); }

void CPanel::OnHeightChanged() {
  if (GetView()->IsAutoHeight()) return FollowExtent();
  FitHostHeight({content_});
}

void CPanel::FollowExtent() {
  if (!GetView()->IsAutoHeight() || applied_extent_ == layout_->GetExtent()) return;
  applied_extent_ = layout_->GetExtent();
  host_->SetHeight(*applied_extent_);
  content_->SetHeight(host_->GetHeight());
}

void CPanel::Paint(Canvas& canvas) {
  constexpr int kHighlightInset = 3;

  CFramedWidget::Paint(canvas);
  Rect band = host_->GetFrame();
  band.top += kHighlightInset;
  band.bottom -= kHighlightInset;
  if (highlight_ == kTransparent || band.IsEmpty()) return;
  canvas.FillRoundRect(band, corner_radius_, {.color = highlight_, .anti_alias = true});
}

void CPanel::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::RestoreOrder: return RestoreSiblingOrder();
    case WidgetCommand::MoveLeft:
      return MoveOrPassOn(mode_ != PanelMode::Row, Direction::Backward, command);
    case WidgetCommand::MoveRight:
      return MoveOrPassOn(mode_ != PanelMode::Row, Direction::Forward, command);
    case WidgetCommand::MoveNext:
      return MoveOrPassOn(mode_ == PanelMode::Cycle, Direction::Forward, command);
    case WidgetCommand::FocusGained:
      NoteFocus();
      Report({ControlEventCode::RowFocusIn});
      focus_inside_ = true;
      return UpdateHighlight();
    case WidgetCommand::FocusLost:
      PassOn(command);
      Report({ControlEventCode::RowFocusOut});
      focus_inside_ = false;
      // The light goes out with the focus, even under the pointer, until the pointer comes back.
      return ClearHighlight();
    case WidgetCommand::PointerEntered:
    case WidgetCommand::PointerLeft:
      pointer_inside_ = command == WidgetCommand::PointerEntered;
      return UpdateHighlight();
    default:
      if (KeyForCommand(command) || command == WidgetCommand::BringIntoSight) PassOn(command);
  }
}

void CPanel::MoveOrPassOn(bool move, Direction direction, WidgetCommand command) {
  if (!move) return PassOn(command);
  MoveFocusTo(FindNeighbourWrapping(direction));
}

void CPanel::ClearHighlight() {
  if (appearance.images.focused.IsSet()) return GetView()->SetShowImage(false);
  highlight_ = kTransparent;
  GetView()->Invalidate();
}

void CPanel::UpdateHighlight() {
  const bool lit = focus_inside_ || pointer_inside_;
  if (const LookPicture& picture = appearance.images.focused; picture.IsSet()) {
    return lit ? picture.ShowOn(*GetView()) : GetView()->SetShowImage(false);
  }
  const PerLook<Color>& colours = appearance.backgrounds;
  const Color colour = !focus_inside_ && colours.hover != 0 ? colours.hover : colours.focused;
  highlight_ = lit ? colour : kTransparent;
  GetView()->Invalidate();
}

}  // namespace gui
