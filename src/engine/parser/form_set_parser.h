#pragma once

#include "engine/parser/parse_context.h"

namespace engine {

/// Parses a forms package into pages, controls, variables and page ids of `data`, which must have
/// its root page. A form takes the place and the control records of a page that awaits replacement
/// if their identifiers and their numbers of controls agree.
///
/// EFI_UNSUPPORTED for another kind of package and EFI_INVALID_PARAMETER for a malformed one, which
/// change nothing; EFI_ABORTED for a form set that setup does not list.
EFI_STATUS ParseFormSet(SetupData& data, ParseHost& host, FormSetEntry& entry);

/// Reads the class and the subclass from the entry's package.
void GetFormSetClass(FormSetEntry& entry);

}  // namespace engine
