// Boot options as the items of a drag list, for the dashboard and the front page.
#pragma once

#include <span>

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Adds an empty drag list for such items.
PageNode& AddBootList(PageNode& parent);
/// The item is greyed out or hidden where the advanced mode keeps the user from the boot order.
void AddBootItem(PageNode& list, uint16_t number, int width);

/// Rearranges those options of the unsaved `BootOrder` that `shown` names. The others stay put.
void ReorderCachedBootOrder(std::span<const uint16_t> shown);

}  // namespace gui
