#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Has one of the driver's strings appear below the pointer while it rests on the node.
void AddTooltip(PageNode& node, uint16_t text);

void HideTooltip();

}  // namespace gui
