#pragma once

#include <memory>

#include "engine/records.h"
#include "gui/pages/tree/page_node.h"

namespace gui {

/// Does what the user asked of the engine control of `node`: stores its new value and tells its
/// driver, follows its link, or runs its action. Then the page shows the effects.
void ActivateControl(PageNode& node, const WidgetValue& value);

}  // namespace gui
