// The advanced mode: header, tabs, the engine's pages, a help line, the hardware monitor and a
// footer.
#pragma once

#include "engine/records.h"
#include "gui/pages/tree/page_node.h"

namespace gui {

void BuildAdvancedFrame();

/// The frame's root; null until it has been built.
PageNode* AdvancedFrame();

/// Makes the frame the current page.
void ShowAdvancedFrame();

/// Highlights the tab of a top-level page, and has Left and Right go on from it.
void FocusMenuEntry(const engine::PageInfo& top_page);

/// Puts the keyboard focus on the highlighted tab, for a page that has nothing to take it.
void FocusCurrentTab();

/// Puts a control's help into the help line; null clears the line.
void ShowControlHelp(std::function<std::u16string()> help);

/// F7: from the frame to the dashboard and back.
void OnModeSwitchKey();

}  // namespace gui
