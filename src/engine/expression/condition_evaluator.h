#pragma once

#include "engine/expression/ifr_value.h"
#include "engine/records.h"
#include "uefi/result.h"

namespace engine {

/// The value of the expression behind `head`, a SUPPRESS_IF, GRAY_OUT_IF, DISABLE_IF or check, as
/// `control` sees it. Any other head gives an undefined value.
///
/// A missing operand is EFI_ACCESS_DENIED. An operand of the wrong type is EFI_UNSUPPORTED for the
/// string operators and else EFI_INVALID_PARAMETER, as is a value left over.
uefi::Result<IfrValue> EvaluateConditionExpression(const ControlInfo& control, Opcode head);

}  // namespace engine
