#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Fills the frame's right-hand column with live values, and has its ticks renew them.
void BuildHardwareMonitorPanel(PageNode& column);

/// Whether the user is working the pointer. Slow readings give way meanwhile.
bool IsPointerBusy();

}  // namespace gui
