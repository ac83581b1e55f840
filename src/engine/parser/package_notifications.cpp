#include "engine/parser/package_notifications.h"

#include <algorithm>
#include <vector>

#include "engine/front_end.h"
#include "engine/hii_protocols.h"
#include "engine/parser/dynamic_form_sets.h"
#include "engine/parser/form_set_list.h"
#include "engine/parser/form_sets.h"
#include "uefi/event.h"
#include "uefi/hii.h"

namespace engine {
namespace {

std::optional<PackageNotificationQueue> queue;
std::vector<EFI_HANDLE> registrations;

EFI_STATUS HiiPackageNotify(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*,
                            EFI_HII_HANDLE handle, EFI_HII_DATABASE_NOTIFY_TYPE type) {
  const bool is_removal = type == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK;
  auto package = is_removal ? nullptr : GetFormSetPackage(handle);
  if (!queue) queue.emplace();
  queue->push_back({handle, type, std::move(package)});
  return EFI_SUCCESS;
}

/// The queue is changed only here and in the notification, which the HII database may send from a
/// driver's event.
uefi::RaisedTpl HoldNotifications() {
  return uefi::RaisedTpl(std::max(TPL_NOTIFY, uefi::CurrentTpl()));
}

bool IsListed(EFI_HII_HANDLE handle) { return FindFormSet(handle) != nullptr; }

/// Whether a node of the handle and type lies before `node`, that is, arrived earlier.
PackageNotificationQueue::iterator OlderOfKind(PackageNotificationQueue::iterator node,
                                               EFI_HII_DATABASE_NOTIFY_TYPE type) {
  for (auto older = std::make_reverse_iterator(node); older != queue->rend(); ++older) {
    if (older->handle == node->handle && older->type == type) return std::prev(older.base());
  }
  return queue->end();
}

/// One step of the walk from the newest node to the oldest. Returns the node to examine next
/// (one past it, as a reverse walk goes), or none to start again from the newest.
std::optional<PackageNotificationQueue::iterator> Prune(PackageNotificationQueue::iterator node) {
  const EFI_HII_HANDLE handle = node->handle;
  switch (node->type) {
    case EFI_HII_DATABASE_NOTIFY_REMOVE_PACK:
      // Added and removed again while the queue waited: nothing to do, whether or not the run
      // knew the handle before.
      if (OlderOfKind(node, EFI_HII_DATABASE_NOTIFY_NEW_PACK) != queue->end()) {
        DropPackageNotifications(DropMode::OthersOfHandle, handle, node);
        UnlinkPackageNotify(node);
        return std::nullopt;
      }
      if (!IsListed(handle)) return queue->erase(node);
      DropPackageNotifications(DropMode::OthersOfHandle, handle, node);
      return node;
    case EFI_HII_DATABASE_NOTIFY_ADD_PACK: {
      if (!IsListed(handle)) return queue->erase(node);
      if (PendingRemoval() == handle) {
        DropPackageNotifications(DropMode::OthersOfHandle, handle, node);
        return node;
      }
      // A removal before this addition is a replacement: both stay, and what lies between.
      const auto removal = OlderOfKind(node, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
      return removal != queue->end() ? removal : node;
    }
    default: return node;
  }
}

/// Completes the removal of another form set than `handle`, whose forms will not come back now.
void FinishOtherRemoval(EFI_HII_HANDLE handle) {
  const EFI_HII_HANDLE pending = PendingRemoval();
  if (!pending || pending == handle) return;
  ReleaseDriverVariables(pending);
  FinishFormSetChange();
}

void Apply(const PackageNotification& node) {
  const EFI_HII_HANDLE handle = node.handle;
  const FormSetEntry* entry = FindFormSet(handle);
  const bool is_present = entry && entry->package;
  FinishOtherRemoval(handle);
  switch (node.type) {
    case EFI_HII_DATABASE_NOTIFY_REMOVE_PACK: RemoveDynamicFormSet(handle); return;
    case EFI_HII_DATABASE_NOTIFY_NEW_PACK:
      // A new package list may be given the handle of one that has gone.
      if (is_present) RemoveDynamicFormSet(handle);
      if (entry) ReleaseDriverVariables(handle);
      FinishFormSetChange();
      AddDynamicFormSet(handle, node.package);
      FinishFormSetChange();
      return;
    default:
      // Forms added to a list that has forms take the places of those.
      if (is_present) RemoveDynamicFormSet(handle);
      AddDynamicFormSet(handle, node.package);
      FinishFormSetChange();
      return;
  }
}

}  // namespace

std::optional<PackageNotificationQueue>& PackageNotifications() { return queue; }

void UnlinkPackageNotify(PackageNotificationQueue::iterator node) {
  if (queue) queue->erase(node);
}

EFI_STATUS DropPackageNotifications(DropMode mode, EFI_HII_HANDLE handle,
                                    PackageNotificationQueue::iterator node) {
  if (!queue) return EFI_INVALID_PARAMETER;
  if (mode == DropMode::Node) {
    UnlinkPackageNotify(node);
    return EFI_SUCCESS;
  }
  const auto dropped = std::erase_if(*queue, [&](const PackageNotification& other) {
    if (&other == &*node || other.handle != handle) return false;
    return mode == DropMode::OthersOfHandle || other.type == node->type;
  });
  return dropped > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void DrainPackageNotifications() {
  const uefi::RaisedTpl held = HoldNotifications();
  if (!queue || queue->empty()) return;
  for (auto node = queue->end(); node != queue->begin();) {
    --node;
    if (node->type == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK ||
        node->type == EFI_HII_DATABASE_NOTIFY_ADD_PACK) {
      DropPackageNotifications(DropMode::OthersOfKind, node->handle, node);
    }
  }
  for (auto node = queue->end(); node != queue->begin();) {
    --node;
    const auto next = Prune(node);
    node = next ? *next : queue->end();
  }
}

void ApplyPackageNotifications() {
  if (!queue || queue->empty()) return;
  DrainPackageNotifications();
  while (true) {
    PackageNotification node;
    {
      const uefi::RaisedTpl held = HoldNotifications();
      if (queue->empty()) break;
      node = std::move(queue->front());
      queue->pop_front();
    }
    Apply(node);
  }
  // The values of a form set that left, and did not come back, go with it.
  if (const EFI_HII_HANDLE gone = PendingRemoval()) ReleaseDriverVariables(gone);
  // The user must not be left on a page that is gone.
  if (ShownPageWasRemoved()) FinishFormSetChange();
  front_end::RebindFormPages();
}

void DiscardPackageNotifications() {
  const uefi::RaisedTpl held = HoldNotifications();
  if (queue) queue->clear();
}

EFI_STATUS RegisterPackageNotifications() {
  RETURN_IF_ERROR(LocateHiiProtocols());
  for (const auto type : {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                          EFI_HII_DATABASE_NOTIFY_ADD_PACK}) {
    EFI_HANDLE registration = nullptr;
    const EFI_STATUS status = Hii.database->RegisterPackageNotify(
        Hii.database, EFI_HII_PACKAGE_FORMS, nullptr, HiiPackageNotify, type, &registration);
    if (EFI_ERROR(status)) return status;
    registrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void UnregisterPackageNotifications() {
  for (EFI_HANDLE registration : std::exchange(registrations, {})) {
    Hii.database->UnregisterPackageNotify(Hii.database, registration);
  }
  DiscardPackageNotifications();
}

}  // namespace engine
