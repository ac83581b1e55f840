// The questions that stand before saving, discarding and loading. Each shows its message box and
// returns; "Ok" then does the work. Those that a driver can ask for are in engine/front_end.h.
#pragma once

#include <cstdint>

#include "platform/message_spec.h"

namespace utilities {

/// What the buttons of a confirmation do. Each id is given to both buttons.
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
  DiscardToStartPage = 16,
  Information = 20,
  NoValidFile = 21,
};

/// Fills the message box with a message and the action of its buttons. `ShowMessageBox` shows it.
void SetMessageBoxSpec(const platform::MessageSpec& message, DialogActionId action);
void ShowMessageBox();

/// "Ok" and "Cancel". The box has closed before either runs.
void OnDialogAction(DialogActionId action);
void OnDialogCancel(DialogActionId action);

/// Saves and stays in setup.
void ConfirmSaveChanges();

void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

/// Discards the changes and goes to the front page. Setup keeps running.
void ConfirmLeaveForFrontPage();

}  // namespace utilities
