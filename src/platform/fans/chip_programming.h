// Turns a fan's curve into the registers of the fan chip. Fans count from 0.
#pragma once

#include "platform/fan_curve_table.h"
#include "platform/fan_settings.h"

namespace platform {

/// Programs one profile of `preset`. With `may_stop`, the Manual curve stops the fan below its
/// first programmed point. Nothing happens without the chip's driver, or for an unknown profile.
void ProgramFanProfile(size_t fan, const FanCurveRecord& preset, FanProfile profile, bool may_stop);

/// Has a chassis fan driven by pulse width or by voltage.
void SetFanDrive(size_t fan, FanPreset preset);

}  // namespace platform
