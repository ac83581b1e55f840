// The two pages behind the front page. Each is left through a confirmation.
#pragma once

namespace gui {

/// Lets the user sort the stored `BootOrder`, which leaving the page writes at once.
void ShowFrontBootPage();

/// Lets the user boot one entry out of turn.
void ShowBbsMenuPage();

}  // namespace gui
