// The start page: five large buttons, which the user may sort.
#pragma once

#include "uefi/base.h"

namespace gui {

/// Reads the stored order of the buttons, and builds the page.
void BuildQivLayout();

/// Makes the front page the current page.
void ShowFrontPage();

/// Stores the order of the buttons, unless it has been stored since they were last moved.
EFI_STATUS SaveFPLayoutOrder();

}  // namespace gui
