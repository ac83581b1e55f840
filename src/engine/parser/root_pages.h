#pragma once

#include "engine/records.h"

namespace engine {

/// Whether the page is one of the board's tabs, which the root page lists.
bool IsRootTablePage(const PageInfo& page);

/// Makes the board's tabs top-level pages, and hides the pages that must get no tab.
void ReparentFormsetPages();

}  // namespace engine
