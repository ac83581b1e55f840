#pragma once

#include "gui/widgets/containers/scrolling_container.h"
#include "gui/widgets/layouts/linear_layout.h"

namespace gui {

/// A scrolling row, such as a tab bar. The focus wraps around at its ends unless the style says
/// `NoWrap`; with `ActivateOnMove` the item that it moves to is activated.
class CHorizontalListContainer final : public CScrollingContainer {
 public:
  static constexpr char kClassName[] = "CHorizontalListContainer";

  explicit CHorizontalListContainer(CView* parent);

  void ApplyProperties(PropertyList properties) override;
  bool OnEvent(ActionCode action) override;
  void OnCommand(WidgetCommand command) override;

 private:
  bool Step(Direction direction);

  const Ref<CLinearLayout> layout_;
  bool activate_on_move_ = false;
  bool wrap_ = true;
};

}  // namespace gui
