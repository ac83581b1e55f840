#include "gui/widgets/containers/horizontal_list.h"

#include "gui/core/screen_scale.h"

namespace gui {

CHorizontalListContainer::CHorizontalListContainer(CView* parent)
    : CScrollingContainer(parent, DragAxes::Both),
      layout_(Make<CLinearLayout>(Orientation::Horizontal)) {
  SetClassInfo(kClassName);
  content_->SetAutoSize(true);
  content_->SetAutoWidth(true);
  content_->SetLayout(layout_);
}

void CHorizontalListContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::ActivateOnMove) activate_on_move_ = value.Flag();
    if (id == Property::NoWrap) wrap_ = !value.Flag();
  }
  layout_->start = ScaleX(layout_words_.start);
  layout_->gap = ScaleX(layout_words_.gap);
  content_->Relayout();
}

bool CHorizontalListContainer::OnEvent(ActionCode action) {
  if (const auto direction = DirectionOf(action)) return Step(*direction);
  if (action != ActionCode::Home && action != ActionCode::End) return false;
  const Direction end = action == ActionCode::Home ? Direction::Backward : Direction::Forward;
  return FocusChainEnd(end, kHorizontalAxis, layout_->gap);
}

bool CHorizontalListContainer::Step(Direction direction) {
  const Ref<CView> target = wrap_ ? FindNeighbourWrapping(direction) : FindNeighbour(direction);
  if (!target) {
    if (!wrap_ && direction == Direction::Backward) PassOn(WidgetCommand::MoveLeft);
    return false;
  }
  Settle();
  RevealAndFocus(target, kHorizontalAxis, layout_->gap);
  if (activate_on_move_) target->KeyEvent(ActionCode::Enter);
  return true;
}

void CHorizontalListContainer::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::MoveLeft: Step(Direction::Backward); break;
    case WidgetCommand::MoveRight: Step(Direction::Forward); break;
    case WidgetCommand::FocusGained:
      NoteFocus();
      GetView()->MarkPreferredChain();
      break;
    default: PassOn(command);
  }
}

}  // namespace gui
