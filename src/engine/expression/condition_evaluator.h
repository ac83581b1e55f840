#pragma once

#include "engine/expression/ifr_value.h"
#include "engine/records.h"
#include "uefi/result.h"

namespace engine {

/// The INCONSISTENT_IF or NO_SUBMIT_IF whose expression is being evaluated; empty at all other
/// times. While it is set, the check's own question is read as THIS reads it.
inline Opcode CurrentCheckOpcode;

/// The value of the expression behind `head`, a SUPPRESS_IF, GRAY_OUT_IF, DISABLE_IF or check, as
/// `control` sees it. Any other head gives an undefined value. `consumed` receives the bytes from
/// the head to the first opcode behind the expression, 0 for any other head.
///
/// A missing operand is EFI_ACCESS_DENIED. An operand of the wrong type is EFI_UNSUPPORTED for the
/// string operators and else EFI_INVALID_PARAMETER, as is a value left over.
uefi::Result<IfrValue> EvaluateConditionExpression(const ControlInfo& control, Opcode head,
                                                   size_t* consumed = nullptr);

/// The bytes of a condition's opcode and of the first item behind it, an opcode with its whole
/// scope; 0 for an opcode that is no condition.
size_t ConditionScopeLength(Opcode opcode);

}  // namespace engine
