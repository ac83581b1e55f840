// The two pages behind the front page, each built when its button is first pressed, and kept
// until setup ends. Each is left through a confirmation.
#pragma once

#include "uefi/base.h"

namespace gui {

/// The page that sorts the stored `BootOrder`, which leaving the page writes at once.
void BuildFrontBootPage();
/// Gives the Boot page one item for each entry of the stored `BootOrder`. `EFI_NOT_FOUND` when
/// the variable cannot be read; the list is then empty.
EFI_STATUS BuildFrontPageBootList();

/// The page that boots one entry out of turn.
void BuildBbsMenuPage();

/// The front page's buttons: each shows its page with the lists as they are now.
void OnBootButton();
void OnBbsButton();

/// Esc and the Back buttons of the two pages: "Save & Exit Setup", which the confirmation's
/// actions then carry out.
void OnBootPageButton();
void OnBbsPageButton();

/// Shows the page again as it was left, the order dragged on it included.
void ShowFrontBootPage();
void ShowBbsMenuPage();

/// Stores the order dragged on the Boot page, if there is one, and returns to the front page. A
/// write that fails says so and leaves the user on the Boot page.
void WriteFrontBootOrder();

}  // namespace gui
