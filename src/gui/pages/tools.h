// What the pages ask of the utilities above them, which define these functions.
#pragma once

#include "engine/records.h"
#include "platform/extended_key_code.h"

namespace gui {
class PageNode;
}

namespace gui::tools {

/// Runs the function key, if `key` is one.
void DispatchFunctionKey(const platform::KeyRecord& key);

/// Runs the built-in action that a form's item names by its key.
void RunGuiAction(uint16_t key);

/// Asks whether to save and reset, which a pending reset demands before anything is booted.
void ConfirmSaveAndReset();

/// Shows the list of keys.
void OnHelpKey();

/// Copies the current values, for the list of changes to compare with.
void TakeEntryValueSnapshot();
void ShowLastModifiedDialog();

/// Loads the favourites, or builds the default ones.
void LoadKeepsys();
/// F3 and the Keepsy button: on the advanced frame, opens the page that edits the favourites.
void OnKeepsyKey();
/// Fills the favourites tab, which is about to be shown.
void OpenFavoriteEntry(const engine::PageInfo& page);

void OpenSearchPage();

/// These open below the button.
void ShowLanguagePopup(const PageNode& button);
void ShowLedPopup(const PageNode& button);

/// Opens the BIOS update page. Gives the status of clearing `EnterQivUpdate`.
EFI_STATUS EnterQivFlash();

}  // namespace gui::tools
