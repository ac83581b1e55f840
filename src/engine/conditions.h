// Whether a control is shown, grayed out or hidden, and what its conditions say about it.
#pragma once

#include <optional>

#include "engine/records.h"

namespace engine {

enum class ConditionResult : uint8_t {
  /// Shown and editable.
  None = 0,
  Suppressed = 1,
  GrayedOut = 3,
  /// The two that only checks give.
  Inconsistent = 4,
  NoSubmit = 5,
};

/// Runs the question's value expressions, then weighs every condition around the control: hiding
/// beats graying out. A condition that cannot be evaluated counts as false. Access bits, if the
/// control has any, decide in place of the conditions.
ConditionResult CheckControlCondition(const ControlInfo& control);

/// The same for an option of `control` that lies inside `suppress_if`.
ConditionResult EvaluateOptionCondition(const ControlInfo& control, Opcode suppress_if,
                                        Opcode option);

/// The INCONSISTENT_IF or NO_SUBMIT_IF that a check record stands for; none for another control.
Opcode FindCheckOpcode(const ControlInfo& control);

/// The error string of a check.
uint16_t GetCheckMessage(const ControlInfo& check);

/// Shows the message of the first NO_SUBMIT_IF that holds, and says whether it did.
bool CheckNoSubmitIf();

// A control becomes an item of a generated list, or a built-in action, through a condition that
// compares a special variable with a key.

/// Such a comparison.
struct SpecialCondition {
  /// The EQ_ID_VAL or EQ_ID_VAL_LIST.
  Opcode compare;
  VariableIndex variable;
  const SpecialVariable* special;
  /// The (first) compared value; kTemplateKey for a template.
  uint16_t key;
};

/// The variable of the question that the control's outermost condition compares first: the
/// condition must be a SUPPRESS_IF or GRAY_OUT_IF that starts, after an optional NOT, with an
/// EQ_ID_VAL or EQ_ID_VAL_LIST. 0 when it does not, or when no question of the form set matches.
VariableIndex GetConditionVariableIndex(const ControlInfo& control);

/// The outermost such comparison around the control.
std::optional<SpecialCondition> FindConditionCompare(const ControlInfo& control);

/// What GetConditionCompareValue gives for an ordinary control.
constexpr uint16_t kNoCompareValue = 0xFFFE;
uint16_t GetConditionCompareValue(const ControlInfo& control);

/// The value of the first EQ_ID_VAL of the innermost SUPPRESS_IF around `opcode`. 0xFFFF when there
/// is none, or when `condition`, the outermost condition, is no SUPPRESS_IF.
uint16_t GetSuppressIfCompareValue(Opcode condition, Opcode opcode);

}  // namespace engine
