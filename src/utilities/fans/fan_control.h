// Brisa, the fan control: the live curves, and how a choice reaches the settings and the chip. Fans
// count from 0. `InitFanControl` is declared in gui/pages/fan_tools.h.
#pragma once

#include "gui/widgets/widget_codes.h"
#include "platform/fans/fan_presets.h"

namespace utilities {

/// The curves that a fan has now.
const platform::FanCurveRecord& LiveFanCurves(size_t fan);

/// Makes the preset of a program kind the live one, and has the fan driven accordingly.
void SelectFanCurveTable(size_t fan, uint32_t program_kind);

/// Notes a choice in the cached `Brisa` and in the live curves, and programs the chip. `manual` and
/// `fan_off_allowed` count only for that profile. Nothing happens without the fan settings.
void ApplyFanProfile(size_t fan, platform::FanProfile profile,
                     const platform::FanCurveBlock& manual, uint32_t program_kind,
                     bool fan_off_allowed);

/// How far the logged-in user may change the fan: as far as they may choose its control.
gui::ControlState FanAccess(size_t fan);

}  // namespace utilities
