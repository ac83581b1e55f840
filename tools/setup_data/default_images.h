#pragma once

#include "engine/built_in_data.h"

namespace tools {

/// An NVAR store image with the board's settings, each made of its questions' defaults.
/// `which` is the standard or the manufacturing default of a control.
uefi::Bytes BuildDefaultsImage(const engine::BuiltInData& data,
                               uefi::Bytes engine::ControlInfo::*which);

}  // namespace tools
