#pragma once

namespace utilities {

/// Lists what has changed since setup was entered; "Ok" saves, logs the list and resets. The dialog
/// that shows this log is `gui::tools::ShowLastModifiedDialog`.
void ShowSaveResetDialog();

}  // namespace utilities
