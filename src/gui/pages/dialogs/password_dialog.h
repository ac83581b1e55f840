#pragma once

#include <memory>

#include "engine/records.h"

namespace gui {

/// Opens the dialog that sets, changes or clears the password which `control` stands for.
void ShowPasswordDialog(std::shared_ptr<engine::ControlInfo> control);

}  // namespace gui
