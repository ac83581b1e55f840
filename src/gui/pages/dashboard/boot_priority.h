// The dashboard's list of boot options, which the user sorts by dragging.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// "Switch all" lets the card take the place of `card_above` too.
void AddBootPriorityCard(PageNode& page, PageNode& card_above);

/// Lists the unsaved `BootOrder`, and drops an order that has not been committed.
void BuildBootPriorityList();

/// Puts the dragged order, if there is one, into the unsaved `BootOrder`. Fails, and lists that
/// order again, when it could not.
EFI_STATUS CommitDashboardBootOrder();

}  // namespace gui
