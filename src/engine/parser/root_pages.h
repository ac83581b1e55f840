#pragma once

// Page 0, the root page, has an entry for each of the board's tabs and for each other form set.

#include "engine/setup_data.h"

namespace engine {

/// Whether the page is one of the board's tabs.
bool IsRootTablePage(const PageInfo& page);

/// Appends a separator and an entry that leads to `destination` to the root page.
ControlInfo& AddRootEntry(SetupData& data, EFI_HII_HANDLE handle, PageNumber destination);

/// Makes the board's tabs top-level pages, and hides the pages that must get no tab.
void ReparentFormsetPages();

}  // namespace engine
