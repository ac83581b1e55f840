#pragma once

#include "gui/widgets/control.h"

namespace gui {

enum class Direction { Backward, Forward };

/// Backward for Left and Up, forward for Right and Down, nothing for any other key.
std::optional<Direction> DirectionOf(ActionCode action);

/// Gives `view` the keyboard focus. False for null.
bool MoveFocusTo(CView* view);

/// The child of `parent` that is or holds `view`; null when `view` lies elsewhere.
CView* ChildHolding(const CView* parent, CView* view);

/// A control that holds other controls, its items, and moves the focus between them. The items
/// are the children of `GetContentView`.
class CContainer : public CControl {
 protected:
  using CControl::CControl;

  /// Takes `CurrentFocusView` as the current item.
  void RememberCurrentItem();
  /// Answers `WidgetCommand::FocusGained`: remembers the item and tells the enclosing container.
  void NoteFocus();
  /// Answers `WidgetCommand::RestoreOrder`.
  void RestoreSiblingOrder();
  void PassOn(WidgetCommand command) { GetView()->BubbleCommand(command); }

  /// The item that holds or last held the focus.
  CView* GetCurrentItem();
  /// The nearest view that can take the focus in the items beyond the current one.
  CView* FindNeighbour(Direction direction);
  /// The same, but going on at the other end.
  CView* FindNeighbourWrapping(Direction direction);
};

}  // namespace gui
