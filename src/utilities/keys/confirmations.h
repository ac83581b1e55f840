// The questions that stand before saving, discarding and loading. Each shows its message box and
// returns; "Ok" then does the work. Those that a driver can ask for are in engine/front_end.h.
#pragma once

#include "gui/pages/tools.h"

namespace utilities {

using gui::tools::DialogActionId;
using gui::tools::OnDialogAction;
using gui::tools::OnDialogCancel;
using gui::tools::SetMessageBoxSpec;
using gui::tools::ShowMessageBox;

/// Saves and stays in setup.
void ConfirmSaveChanges();

void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

/// Discards the changes and goes to the front page. Setup keeps running.
void ConfirmLeaveForFrontPage();

}  // namespace utilities
