#pragma once

// Changing the model for one form set while setup runs. A removal stays pending at first, because
// a driver that updates its forms causes a removal and then an addition: the new pages can then
// take the places of the old ones.

#include <memory>

#include "engine/parser/parse_context.h"
#include "engine/records.h"

namespace engine {

/// Parses a form set into the model and has its pages built. Without `package` the handle's
/// present one is used; if it has none, nothing happens.
EFI_STATUS AddDynamicFormSet(EFI_HII_HANDLE handle, std::shared_ptr<const Bytes> package);

/// Parses one form set into the model that is there, and makes the model usable again. A form set
/// that parses counts among the dynamic pages.
EFI_STATUS ReparseFormSet(FormSetEntry& entry);

/// Takes the form set's pages out of use, and leaves the removal pending.
void RemoveDynamicFormSet(EFI_HII_HANDLE handle);

/// Drops the values that only the driver of a departed form set could have stored: a save must not
/// fail on them, and the next driver with such a store must not inherit them.
void ReleaseDriverVariables(EFI_HII_HANDLE handle);

/// The form set whose removal is pending, or null.
EFI_HII_HANDLE PendingRemoval();

/// Whether the pending removal took away the page on the screen.
bool ShownPageWasRemoved();

/// Drops a pending removal together with the run.
void ForgetFormSetChange();

}  // namespace engine
