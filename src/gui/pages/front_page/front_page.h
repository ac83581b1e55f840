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

/// The buttons of the front page that do not open a page of their own: enter setup, leave the
/// graphical setup so that the machine goes on booting, and start the built-in shell, showing the
/// page again when it returns.
void OnSetupButton();
void OnContinueButton();
void OnShellButton();

}  // namespace gui
