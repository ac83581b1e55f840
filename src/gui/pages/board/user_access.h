// The dashboard, the fan page and the front page change settings without showing their rows. For
// somebody who gave the user password they allow no more than the advanced mode allows with those
// rows: what is greyed out there is greyed out here, and what is hidden there is hidden here.
// Anybody else, and a setting that no row keeps, gets `ControlState::Normal`.
#pragma once

#include <cstddef>

#include "engine/records.h"
#include "gui/widgets/widget_codes.h"
#include "uefi/variable.h"

namespace gui {

/// For the question that keeps its value at that offset of the variable.
ControlState UserAccessTo(engine::VariableIndex variable, size_t offset = 0);

/// The same for one of the board's variables, such as
/// `offsetof(platform::OcmrSettings, power_saving)` of `platform::OcmrSettings::kVariable`.
ControlState UserAccessToSetting(const uefi::Variable& variable, size_t offset);

/// For the row that starts that firmware file.
ControlState UserAccessToLauncher(const EFI_GUID& file);

/// The state that allows less.
inline ControlState Stricter(ControlState a, ControlState b) { return a > b ? a : b; }

}  // namespace gui
