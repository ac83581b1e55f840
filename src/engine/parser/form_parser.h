#pragma once

#include <vector>

#include "engine/parser/parse_context.h"
#include "engine/parser/variable_stores.h"

namespace engine {

/// A form whose page has no number yet, and so no parent and no destinations.
struct ParsedForm {
  PageInfo page;
  std::vector<ControlInfo> controls;
};

/// Parses a FORM or FORM_MAP. `outer_condition` is the condition around the whole form, if any.
ParsedForm ParseForm(const ParseContext& context, VariableStores& stores, Opcode form,
                     Opcode outer_condition);

}  // namespace engine
