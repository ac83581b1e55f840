#pragma once

#include "gui/widgets/containers/scrolling_container.h"
#include "gui/widgets/layouts/linear_layout.h"

namespace gui {

/// The scrolling column of a setup page. It keeps the focused item in sight.
class CVerticalListContainer final : public CScrollingContainer {
 public:
  static constexpr char kClassName[] = "CVerticalListContainer";
  /// For `OnEvent`: scrolls like End, but leaves the focus where it is.
  static constexpr ActionCode kShowEnd{25};

  explicit CVerticalListContainer(CView* parent);

  /// Scrolls at once until `area`, a part of the content in screen coordinates, is in sight.
  void PlaceIntoView(const Rect& area);

  void ApplyProperties(PropertyList properties) override;
  bool OnEvent(ActionCode action) override;
  void OnCommand(WidgetCommand command) override;

 private:
  void Step(Direction direction);
  /// Scrolls to the first or last visible item and returns the nearest view there that can take
  /// the focus.
  CView* ScrollToEnd(Direction end);
  void Page(Direction direction);
  int PageDistance(Direction direction) const;
  void BringFocusIntoSight();
  int GetScrollMargin() const;

  const Ref<CLinearLayout> layout_;
};

}  // namespace gui
