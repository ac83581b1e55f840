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

/// What has become of one handle's forms since the queue was last applied. Whatever it is, the
/// forms that the model has for the handle are out of date.
struct Change {
  EFI_HII_HANDLE handle = nullptr;
  /// Forms arrived, and were not removed again.
  bool added = false;
  /// They arrived with a new package list, which merely has the handle of the removed one.
  bool new_list = false;
  /// The forms that arrived, if they could be exported at the time.
  std::shared_ptr<const Bytes> package;
};

std::vector<Change> queue;
std::vector<EFI_HANDLE> registrations;

// The queue is pruned as it grows: it has one entry for each handle, in order of first mention.
EFI_STATUS HiiPackageNotify(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*,
                            EFI_HII_HANDLE handle, EFI_HII_DATABASE_NOTIFY_TYPE type) {
  const bool is_removal = type == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK;
  auto package = is_removal ? nullptr : GetFormSetPackage(handle);

  auto change = std::ranges::find(queue, handle, &Change::handle);
  if (change == queue.end()) change = queue.insert(change, {.handle = handle, .package = nullptr});
  change->added = !is_removal;
  change->new_list |= type == EFI_HII_DATABASE_NOTIFY_NEW_PACK;
  change->package = std::move(package);
  return EFI_SUCCESS;
}

std::vector<Change> TakeQueue() {
  const uefi::RaisedTpl no_notifications(std::max(TPL_NOTIFY, uefi::CurrentTpl()));
  return std::exchange(queue, {});
}

void Apply(const Change& change) {
  const FormSetEntry* entry = FindFormSet(change.handle);
  // Forms added to a package list that the run does not know are not the run's concern.
  if (!entry && !(change.new_list && change.added)) return;

  const bool is_present = entry && entry->package;
  if (PendingRemoval() != change.handle) FinishFormSetChange();
  if (is_present) RemoveDynamicFormSet(change.handle);
  if (!change.added || change.new_list) ReleaseDriverVariables(change.handle);
  if (!change.added) return;

  if (change.new_list) FinishFormSetChange();
  AddDynamicFormSet(change.handle, change.package);
  FinishFormSetChange();
}

}  // namespace

void ApplyPackageNotifications() {
  if (queue.empty()) return;
  for (const Change& change : TakeQueue()) Apply(change);
  // The user must not be left on a page that is gone.
  if (ShownPageWasRemoved()) FinishFormSetChange();
  front_end::RebindFormPages();
}

void DiscardPackageNotifications() { TakeQueue(); }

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
