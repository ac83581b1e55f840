#pragma once

#include <optional>

#include "engine/parser/parse_context.h"
#include "engine/parser/variable_stores.h"

namespace engine {

/// The type of control that the opcode makes; nothing for an opcode that makes none.
std::optional<EngineControlType> ControlTypeOf(Opcode opcode);

/// Checkbox, or ExtendedCheckbox when the scope holds the engine's extension.
EngineControlType GetCheckboxControlType(Opcode checkbox);

/// Fills in what a statement's own opcode and scope say: its strings and identifier and, for a
/// question, its width, variable, flags and defaults.
void ReadControl(const ParseContext& context, VariableStores& stores, ControlInfo& control);

}  // namespace engine
