#pragma once

namespace utilities {

/// Saves everything that setup edits. False when a form's rule refused or a write failed: the user
/// has then been told, and the edits are still there.
[[nodiscard]] bool SaveSettings();

void ShowSaveFailure();

/// Ends setup after this pass of the event loop, and resets the machine.
void LeaveSetupAndReset();

}  // namespace utilities
