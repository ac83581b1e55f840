#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Cleared while a picker is open, so that no value changes under it.
inline bool TimedRefreshEnabled = true;

/// The action callback of every node's widget. It hands each event to the node's own function for
/// it, and the keys that reach the root of a page to the function keys.
void ActivateControlNode(PageNode& node, ControlEvent& event);

}  // namespace gui
