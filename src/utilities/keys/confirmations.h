// The questions that stand before saving, discarding and loading. Each shows its message box and
// returns; "Ok" then does the work. Those that a driver can ask for are in engine/front_end.h.
#pragma once

namespace utilities {

/// Saves and stays in setup.
void ConfirmSaveChanges();

void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

/// Discards the changes and goes to the front page. Setup keeps running.
void ConfirmLeaveForFrontPage();

}  // namespace utilities
