#pragma once

#include "utilities/changes/change_log.h"

namespace utilities {

/// The rows of the save-and-reset list: what has changed since setup was entered, or one line that
/// says nothing has. Like `ChangeLogBuilder`, it adds the changes to the log.
ChangeLines PendingChangesListEvent();

/// Lists what has changed since setup was entered; "Ok" saves, logs the list and resets. The dialog
/// that shows this log is `gui::tools::ShowLastModifiedDialog`.
void ShowSaveResetDialog();

}  // namespace utilities
