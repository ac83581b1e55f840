// Saving and discarding one page, together with the pages that its links lead to.
#pragma once

#include "engine/records.h"

namespace engine {

/// Writes the cached value of each question into its store, and leaves the rest of the store as it
/// is. A failure does not stop the others; the first one is returned.
EFI_STATUS SavePageVariables(size_t page);

/// Puts the stored value of each question back into the cache, without announcing a change.
EFI_STATUS DiscardPageVariables(size_t page);

}  // namespace engine
