#pragma once

#include <optional>

#include "engine/built_in_data.h"

namespace tools {

/// Runs the engine's own parser over the board's forms, and adds what no form can say: the fixed
/// variables, the special records and the access bits. Says why on stderr when it gives nothing.
std::optional<engine::BuiltInData> ModelBoardForms();

}  // namespace tools
