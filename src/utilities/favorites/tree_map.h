// The questions of the board's forms as a tree, in which favourites are picked.
#pragma once

#include <functional>
#include <vector>

#include "engine/records.h"
#include "gui/pages/tree/page_node.h"

namespace utilities {

/// The top-level pages that have a tree.
std::vector<const engine::PageInfo*> TreeMapPages();

/// Adds a row for each question and link of the page; the rows of a linked page hang under its
/// link. `bind` gives each row its behaviour.
void AddTreeControls(gui::PageNode& list, const engine::PageInfo& page,
                     const std::function<void(gui::PageNode&, const engine::ControlInfo&)>& bind);

}  // namespace utilities
