// Saving and discarding one page, together with the pages that its links lead to.
#pragma once

#include "engine/records.h"

namespace engine {

/// Writes the cached value of each question into its store, and leaves the rest of the store as it
/// is. A failure does not stop the others; the first one is returned.
EFI_STATUS SavePageVariables(size_t page);

/// Puts the stored value of each question back into the cache, without announcing a change.
EFI_STATUS DiscardPageVariables(size_t page);

// The pages that one apply or discard has been through, so that none is handled twice. It is
// emptied when the apply or discard ends, and after every action request of a driver.

bool IsPageVisited(size_t page);
void MarkPageVisited(size_t page);
void ForgetVisitedPages();

/// The control at that index of the page. EFI_NOT_READY without setup data, EFI_NOT_FOUND when the
/// page belongs to no form set, EFI_INVALID_PARAMETER for a page or control that does not exist.
EFI_STATUS GetPageControl(size_t page, size_t index, ControlInfo** control);

/// The number of controls on the page, with the statuses of GetPageInfo.
EFI_STATUS GetPageControlCount(size_t page, uint32_t* count);

}  // namespace engine
