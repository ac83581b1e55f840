// The dashboard's tuning mode, and the overclocking settings that it stands for. All of it works on
// the engine's cached values.
#pragma once

#include <cstdint>

#include "gui/widgets/widget_codes.h"

namespace gui {

enum class TuningMode : uint8_t { PowerSaving, Normal, Optimal, Customized };
inline constexpr uint8_t kTuningModeCount = 4;

/// A stored value that is no mode counts as `Customized`; without `Setup` it is `Normal`.
TuningMode GetTuningMode();

/// A mode other than the current one changes the overclocking settings and demands a reset.
void SetTuningMode(TuningMode mode);

/// Makes the mode `Customized` if the user has changed the settings that it stands for.
void SyncTuningModeWithOcSettings();

/// Takes the current overclocking settings as those of the current mode.
void SnapshotOcSettings();

/// How far the logged-in user may choose a mode: as far as they may change the settings that the
/// modes set.
ControlState TuningModeAccess();

}  // namespace gui
