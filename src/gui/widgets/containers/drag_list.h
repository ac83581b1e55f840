#pragma once

#include <span>

#include "gui/widgets/containers/scrolling_container.h"
#include "gui/widgets/layouts/drag_list_layout.h"

namespace gui {

/// A column or row whose items the user reorders by dragging. Each item carries an id, its view's:
/// a value from `WidgetValue::FromIds` hands them out in order. After a drop the list reports
/// `Activate` with the ids in their new order. '+' and '-' move the focused item by one place.
class CDragListContainer final : public CScrollingContainer {
 public:
  explicit CDragListContainer(CView* parent);

  /// Arranges the items and scrolls back to the start.
  void ResetLayout();

  void ApplyProperties(PropertyList properties) override;
  void OnLeftUp(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand command) override;

 private:
  void ShowValue() override;
  void FollowExtent();
  void Step(Direction direction);
  void ShiftFocusedItem(Direction direction);
  void Drop();

  const Ref<CDragListLayout> layout_;
  Axis axis_ = kVerticalAxis;
};

/// Rearranges those entries of `order` that `shown` names, as `shown` has them. The others, which
/// a list left out, keep their places.
void ApplyShownOrder(std::span<uint16_t> order, std::span<const uint16_t> shown);

}  // namespace gui
