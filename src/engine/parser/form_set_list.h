#pragma once

// The form sets of the present run. For the parser's own files.

#include <vector>

#include "engine/parser/parse_context.h"

namespace engine {

/// A form set that was removed keeps its entry, without a package.
inline std::vector<FormSetEntry> FormSets;

FormSetEntry* FindFormSet(EFI_HII_HANDLE handle);

/// ParseFormSet into the engine's setup data.
EFI_STATUS ParseIntoSetupData(FormSetEntry& entry);

/// Makes a changed model usable: sizes the caches, indexes the questions, resolves the references
/// and watches the refresh groups.
void CompleteSetupData();

/// Writes the number of counted form sets to `DynamicPageCount`, and refreshes its cached value.
void PublishDynamicPageCount();

}  // namespace engine
