#pragma once

#include "engine/records.h"

namespace engine {

/// The type of the first option that is not suppressed; `Uint8` unless that is a wider number.
uefi::ifr::ValueType GetOptionValueType(const ControlInfo& control);

/// The bytes that a question's value takes: for an ordered list all of its containers, else
/// IfrGetStorageWidth.
size_t GetControlValueWidth(const ControlInfo& control);

}  // namespace engine
