// The dashboard's choice among the tuning modes.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

PageNode& AddTuningCard(PageNode& page);

/// Drops the user's choice, and shows the mode that the unsaved values amount to.
void ReadTuningMode();

/// Puts the user's choice, if there is one, among the unsaved values.
void CommitTuningMode();

}  // namespace gui
