#pragma once

#include "engine/built_in_data.h"

namespace tools {

/// The reverse of engine::DecodeSetupSection.
uefi::Bytes EncodeSetupSection(const engine::BuiltInData& data);

}  // namespace tools
