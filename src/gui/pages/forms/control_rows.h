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

/// The layouts of the prompts in the rows' style table. Before the readings that some rows show
/// beside their value (see `SelectStateLayoutId`) a prompt takes one of five layouts that follow
/// each other.
enum class RowLayout : uint32_t {
  Prompt = 0x10001,
  OneOfPrompt = 0x1000B,
  PromptBeforeReadings = 0x10013,
  OneOfPromptBeforeReadings = 0x10018,
};

/// Gives a prompt the layout that leaves room for the readings of a state: for a state up to 3 one
/// reading for each channel up to that one, for any other state a single reading. Prompts of
/// other layouts are left as they are.
void SelectStateLayoutId(PageNode& node, uint8_t state);

/// One tick of the controls in a subtree that ask to be read again from time to time.
void RefreshTimedControls(PageNode& node);

}  // namespace gui
