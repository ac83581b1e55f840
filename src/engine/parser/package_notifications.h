#pragma once

// Drivers add, replace and remove forms while setup is on the screen. The HII database's
// notifications are only queued; the event loop applies them between two passes, so that the
// model never changes under a page that is being built or drawn.

#include <list>
#include <memory>
#include <optional>

#include "engine/records.h"
#include "uefi/protocol/hii_database.h"

namespace engine {

/// One notification of the HII database, as it arrived.
struct PackageNotification {
  EFI_HII_HANDLE handle = nullptr;
  /// NEW_PACK, REMOVE_PACK or ADD_PACK.
  EFI_HII_DATABASE_NOTIFY_TYPE type = 0;
  /// The handle's forms as they were when a NEW_PACK or ADD_PACK arrived, if they could be had.
  std::shared_ptr<const Bytes> package;
};

/// Oldest first. There is none before the first notification.
using PackageNotificationQueue = std::list<PackageNotification>;
std::optional<PackageNotificationQueue>& PackageNotifications();

/// What DropPackageNotifications drops besides, or instead of, the node it is given.
enum class DropMode : uint8_t {
  /// The node itself.
  Node = 0,
  /// Every other node of the handle.
  OthersOfHandle = 1,
  /// Every other node of the node's handle and type.
  OthersOfKind = 3,
};

/// Takes one node out of the queue.
void UnlinkPackageNotify(PackageNotificationQueue::iterator node);

/// EFI_SUCCESS when a node was dropped, EFI_NOT_FOUND when none was, EFI_INVALID_PARAMETER while
/// there is no queue.
EFI_STATUS DropPackageNotifications(DropMode mode, EFI_HII_HANDLE handle,
                                    PackageNotificationQueue::iterator node);

/// Prunes the queue to what is still to be done: at most one removal and one addition for each
/// handle, nothing for a form set that came and went, and nothing for handles that the run does
/// not know but new package lists.
void DrainPackageNotifications();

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
