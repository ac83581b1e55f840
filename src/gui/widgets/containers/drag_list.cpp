#include "gui/widgets/containers/drag_list.h"

#include <algorithm>

#include "gui/core/screen_scale.h"
#include "gui/widgets/control.h"

namespace gui {

CDragListContainer::CDragListContainer(CView* parent)
    : CScrollingContainer(parent, DragAxes::Both), layout_(Make<CDragListLayout>()) {
  content_->SetLayout(layout_);
  Watch(content_, ViewChange::LaidOut, [this] { FollowExtent(); });
}

void CDragListContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  axis_ = {layout_words_.orientation.value_or(Orientation::Vertical)};
  const auto scale = axis_.IsVertical() ? ScaleY : ScaleX;
  layout_->SetOrientation(*content_, axis_.orientation);
  layout_->start = scale(layout_words_.start);
  layout_->gap = scale(layout_words_.gap);
  OnWidthChanged();
  OnHeightChanged();
  content_->Relayout();
}

void CDragListContainer::OnWidthChanged() {
  const int width = GetView()->GetWidth() + (axis_.IsVertical() ? layout_words_.extra_breadth : 0);
  host_->SetWidth(width);
  scroll_view_->GetView()->SetWidth(width);
  if (axis_.IsVertical()) content_->SetWidth(width);
  FollowExtent();
}

void CDragListContainer::OnHeightChanged() {
  const int height =
      GetView()->GetHeight() + (axis_.IsVertical() ? 0 : layout_words_.extra_breadth);
  host_->SetHeight(height);
  scroll_view_->GetView()->SetHeight(height);
  if (!axis_.IsVertical()) content_->SetHeight(height);
  FollowExtent();
}

void CDragListContainer::FollowExtent() {
  const int extent = layout_->GetExtent(*content_);
  if (extent != axis_.Length(*content_)) axis_.SetLength(*content_, extent);
}

void CDragListContainer::ShowValue() {
  const std::vector<uint16_t> ids = value_.Ids();
  const std::vector<CView*> items = layout_->GetOrder(*content_);
  for (size_t i = 0; i < std::min(ids.size(), items.size()); ++i) items[i]->SetId(ids[i]);
}

void CDragListContainer::ResetLayout() {
  Settle();
  content_->Relayout();
  content_->SetPosition(0, 0);
}

void CDragListContainer::OnLeftUp(const PointerEvent&) { Drop(); }

void CDragListContainer::ShiftFocusedItem(Direction direction) {
  CView* item = ChildHolding(content_, CControl::NavigateFocus(FocusTarget::Focused));
  if (!item) return;
  Settle();
  layout_->Shift(*content_, *item, direction == Direction::Forward);
  Reveal(item, axis_, layout_->gap);
  Drop();
}

void CDragListContainer::Drop() {
  if (!content_->GetFirstChild()) return;
  std::vector<uint16_t> ids;
  for (const CView* item : layout_->Drop(*content_)) {
    ids.push_back(static_cast<uint16_t>(item->GetId()));
  }
  Report({ControlEventCode::Activate, WidgetValue::FromIds(ids)});
}

bool CDragListContainer::OnEvent(ActionCode action) {
  if (const auto direction = DirectionOf(action)) {
    Step(*direction);
    return true;
  }
  if (action == ActionCode::Plus || action == ActionCode::Minus) {
    ShiftFocusedItem(action == ActionCode::Plus ? Direction::Backward : Direction::Forward);
    return true;
  }
  if (action != ActionCode::Home && action != ActionCode::End) return false;
  FocusChainEnd(action == ActionCode::Home ? Direction::Backward : Direction::Forward, axis_,
                layout_->gap);
  return true;
}

void CDragListContainer::Step(Direction direction) {
  const bool forward = direction == Direction::Forward;
  CView* target = CControl::NavigateFocus(forward ? FocusTarget::Next : FocusTarget::Previous);
  Settle();
  if (RevealAndFocus(target, axis_, layout_->gap)) return;
  PassOn(forward ? WidgetCommand::MoveDown : WidgetCommand::MoveUp);
}

void CDragListContainer::OnCommand(WidgetCommand command) {
  if (command == WidgetCommand::FocusGained) {
    NoteFocus();
    return GetView()->MarkPreferredChain();
  }
  if (command == WidgetCommand::FocusLost) return;

  const auto key = KeyForCommand(command);
  const bool sideways = key == ActionCode::Left || key == ActionCode::Right;
  if (!key || key == ActionCode::Next || sideways == axis_.IsVertical()) return PassOn(command);
  OnEvent(*key);
}

void ApplyShownOrder(std::span<uint16_t> order, std::span<const uint16_t> shown) {
  // Each shown id claims one entry, so that neither a stranger nor a twin can push another out.
  // An order read from NVRAM may name one option thousands of times: a place is marked as claimed,
  // rather than looked for among those claimed.
  std::vector<bool> claimed(order.size());
  std::vector<size_t> places;
  std::vector<uint16_t> ids;
  for (const uint16_t id : shown) {
    for (size_t place = 0; place < order.size(); ++place) {
      if (order[place] != id || claimed[place]) continue;
      claimed[place] = true;
      places.push_back(place);
      ids.push_back(id);
      break;
    }
  }
  std::ranges::sort(places);
  for (size_t i = 0; i < places.size(); ++i) order[places[i]] = ids[i];
}

}  // namespace gui
