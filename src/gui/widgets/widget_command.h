#pragma once

#include <optional>

#include "gui/core/events.h"

namespace gui {

/// What a control tells the containers around it, with `CView::BubbleCommand`.
enum class WidgetCommand : uint32_t {
  RestoreOrder = 3,  ///< A child was raised for a while; put the children back in order.
  MoveLeft = 0x9006,
  MoveRight = 0x9007,
  MoveUp = 0x9008,
  MoveDown = 0x9009,
  BringIntoSight = 0x900C,  ///< Scroll to `CurrentFocusView`.
  MoveNext = 0x900D,
  Collapse = 0x900E,  ///< Broadcast to tree nodes, like Expand.
  Expand = 0x900F,
  PageUp = 0x9010,
  PageDown = 0x9011,
  MoveFirst = 0x9012,
  MoveLast = 0x9013,
  FocusGained = 0x10001,
  FocusLost = 0x10002,
  PointerEntered = 0x10003,
  PointerLeft = 0x10004,
  Repaint = 0x10009,
};

/// The command that a navigation key stands for, and the reverse.
std::optional<WidgetCommand> CommandForKey(ActionCode action);
std::optional<ActionCode> KeyForCommand(WidgetCommand command);

}  // namespace gui
