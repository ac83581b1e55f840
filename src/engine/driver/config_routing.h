// Carries values between the engine and the drivers that own them, as configuration strings.
#pragma once

#include <span>
#include <string>

#include "engine/records.h"
#include "uefi/result.h"

namespace engine {

/// "GUID=…&NAME=…&PATH=…" for the variable and the driver of its form set.
uefi::Result<std::u16string> BuildConfigHeader(const VariableInfo& variable);

/// Exactly `width` bytes of the variable, from its driver. EFI_NOT_FOUND when the answer is
/// malformed or too short.
uefi::Result<Bytes> ReadVariableThroughHii(const VariableInfo& variable, size_t offset,
                                           size_t width);

/// Sends the whole value to the variable's driver.
EFI_STATUS WriteVariableThroughHii(const VariableInfo& variable, std::span<const uint8_t> value);

/// Sends the configuration string of an ACTION question, if it has one.
EFI_STATUS RouteActionConfig(const ControlInfo& control);

/// Fetches the control's value from its store again. A new value goes into the current cache; if it
/// is the cached one, an interactive control gets a RETRIEVE callback instead.
EFI_STATUS LoadControlValue(const ControlInfo& control);

}  // namespace engine
