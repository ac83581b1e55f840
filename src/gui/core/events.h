#pragma once

#include <cstdint>

#include "platform/action_code.h"

namespace gui {

class CView;

using platform::ActionCode;

/// What widgets tell each other up and down the view tree. The widget library defines the values.
enum class WidgetCommand : uint32_t;

/// The buttons of a pointer after the third. The input manager reports none of them.
enum class FurtherButton : uint8_t { Sixth = 6, Seventh = 7, Eighth = 8 };

/// A pointer event. It keeps its values while it bubbles up to the parents.
struct PointerEvent {
  /// Relative to the view that the event was first delivered to; for a drop, to `target`.
  int x = 0;
  int y = 0;
  /// The view under the pointer, if any; on leaving, the view that was left.
  CView* target = nullptr;
};

}  // namespace gui
