#pragma once

// Drivers add, replace and remove forms while setup is on the screen. The HII database's
// notifications are only queued; the event loop applies them between two passes, so that the
// model never changes under a page that is being built or drawn.

#include "uefi/base.h"

namespace engine {

/// Applies what is queued. The graphical main loop calls it once in every pass.
void ApplyPackageNotifications();

/// Forgets what is queued.
void DiscardPackageNotifications();

/// Completes a removal that no replacement has followed. EFI_UNSUPPORTED without setup data.
EFI_STATUS FinishFormSetChange();

/// Start and stop the queueing; the parser calls them when a run begins and ends.
EFI_STATUS RegisterPackageNotifications();
void UnregisterPackageNotifications();

}  // namespace engine
