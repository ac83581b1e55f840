// A control of the engine as a row: its prompt and, for most types, a widget with its value.
#pragma once

#include "engine/records.h"
#include "gui/pages/tree/page_node.h"

namespace gui {

/// The width of a row, and so of a list's content.
inline constexpr int kControlRowWidth = 752;

/// Appends the row of `control` to a vertical list, or one row for each element if it is a
/// template. Edits go to the engine, and the row's help to the frame's help line; a page with a
/// help line of its own replaces `data.on_focus` of the rows.
void BuildControlRows(PageNode& list, engine::ControlInfo& control);

/// One tick of the controls in a subtree that ask to be read again from time to time.
void RefreshTimedControls(PageNode& node);

}  // namespace gui
