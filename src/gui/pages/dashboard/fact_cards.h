// The dashboard's cards on the board, its memory and its disks.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

void AddInformationCard(PageNode& page);
void AddMemoryCard(PageNode& page);
void AddDiskCard(PageNode& page);

/// Asks for the memory profile in use; the next refresh shows it. With `force_disabled` it counts
/// as "Disabled" whatever the answer.
void UpdateDramProfileItem(bool force_disabled);

}  // namespace gui
