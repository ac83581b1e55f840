// Drag lists whose items stand for numbers.
#pragma once

#include <span>

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Tells `on_drop` the `drag_id`s of the list's children whenever the user has moved one.
void OnReorder(PageNode& list, std::function<void(std::span<const uint16_t>)> on_drop);

/// Appends a button to such a list.
PageNode& AddDragItem(PageNode& list, uint16_t id, PropertyList style);

}  // namespace gui
