#pragma once

#include <memory>

#include "engine/records.h"

namespace gui {

/// Opens the dialog that sets, changes or clears the password which `control` stands for.
void ShowPasswordDialog(std::shared_ptr<engine::ControlInfo> control);

/// The answers to the dialog's questions, for the dialog opened last. Clearing gives the
/// password question an empty password and returns to the page, or offers a retry when that
/// fails.
void ClearOldPassword();
/// Shows the dialog again with empty fields.
void ReturnToPasswordDialog();

}  // namespace gui
