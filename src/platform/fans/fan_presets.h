// A fan's two sets of curves, as the settings and the calibration make them. Fans count from 0.
#pragma once

#include "platform/fan_curve_table.h"
#include "platform/fan_settings.h"

namespace platform {

inline constexpr size_t kCpuFan = 0;

/// The `program_kind` of the CPU fan, whose preset the user cannot choose. That of a chassis fan is
/// its `FanPreset`.
inline constexpr uint32_t kFixedProgramKind = 2;

/// The highest temperature of a Manual curve.
inline constexpr uint32_t kManualCeiling = 75;

/// Indexed by `FanPreset`.
using FanPresets = std::array<FanCurveRecord, kFanPresetCount>;

/// The presets before any settings are known: they have no curve but Full Speed.
FanPresets BlankFanPresets(size_t fan);

/// Fills in the profile and the curves, and returns the preset that the fan is to use.
FanPreset LoadFanPresets(FanPresets& presets, size_t fan, const Brisa& brisa,
                         const BrisaConfig& config);

/// Puts a Manual curve's temperatures in order, between `minimum` and `kManualCeiling`, and keeps
/// the three inner ones apart.
void ClampManualTemperatures(std::array<uint32_t, kFanCurvePoints>& temperatures, uint32_t minimum);

}  // namespace platform
