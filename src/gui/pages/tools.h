// What the pages ask of the utilities above them, which define these functions.
#pragma once

#include "engine/records.h"
#include "platform/extended_key_code.h"
#include "platform/message_spec.h"

namespace gui {
class PageNode;
}

namespace gui::tools {

/// Runs the function key, if `key` is one.
void DispatchFunctionKey(const platform::KeyRecord& key);

/// Runs the built-in action that a form's item names by its key.
void RunGuiAction(uint16_t key);

/// What the buttons of a confirmation do. Both carry the id, and each acts on it in its own way.
enum class DialogActionId : uint32_t {
  None = 0,
  SaveAndExit = 1,
  DiscardAndExit = 2,
  SaveAndStay = 3,
  LoadPreviousValues = 4,
  LoadOptimizedDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
  WriteBootOrder = 15,
  DiscardToStartPage = 16,
  ClearOldPassword = 18,
  PasswordRetry = 19,
  Information = 20,
  NoValidFile = 21,
  PostMessageBox = 22,
  LeaveBbsMenu = 24,
};

/// Fills the message box with a message and the action of its buttons. `ShowMessageBox` shows it.
void SetMessageBoxSpec(const platform::MessageSpec& message, DialogActionId action);
void ShowMessageBox();

/// "Ok" and "Cancel". The box has closed before either runs.
void OnDialogAction(DialogActionId action);
void OnDialogCancel(DialogActionId action);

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
