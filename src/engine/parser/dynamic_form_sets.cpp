#include "engine/parser/dynamic_form_sets.h"

#include <utility>

#include "engine/defaults.h"
#include "engine/front_end.h"
#include "engine/parser/form_set_list.h"
#include "engine/parser/form_set_parser.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/package_notifications.h"
#include "engine/parser/refresh_events.h"

namespace engine {
namespace {

struct Removal {
  EFI_HII_HANDLE handle = nullptr;
  /// The form that was on the screen, if it was one of this form set.
  std::optional<uint16_t> shown_form;
};

Removal pending;

/// Reads the added variables into all three caches. Returns those that have no value.
std::vector<VariableIndex> LoadAddedVariables(size_t old_count) {
  std::vector<VariableIndex> without_value;
  for (auto index = static_cast<VariableIndex>(old_count); index < Variables().size(); ++index) {
    const Bytes value = VarGetValue(index);
    if (value.empty()) without_value.push_back(index);
    for (VariableCache* cache : {&CurrentValues, &StandardDefaults, &ManufacturingDefaults}) {
      if (index < cache->size()) (*cache)[index] = value;
    }
  }
  return without_value;
}

void ExtendCachesForFormSet(EFI_HII_HANDLE handle, size_t old_variable_count) {
  const std::vector<VariableIndex> without_value = LoadAddedVariables(old_variable_count);
  // Building a page evaluates conditions, which may read the questions of any other page.
  for (PageInfo& page : Pages()) {
    if (page.handle != handle) continue;
    if (page.dynamic && page.parent == 0) page.parent = FixedParentPage;
    ApplyPageDefaults(page, without_value);
  }
  for (size_t number = 1; number < Pages().size(); ++number) {
    if (Pages()[number].handle == handle) front_end::BuildFormPage(number, number + 1);
  }
}

void ShowFormAgain(EFI_HII_HANDLE handle, uint16_t form_id) {
  for (const PageInfo& page : Pages()) {
    if (page.handle == handle && page.form_id == form_id) {
      return front_end::ShowFormPage(page.number);
    }
  }
  front_end::ShowFormPage(FixedParentPage);
}

void RetirePage(PageInfo& page) {
  front_end::RetireFormPage(page);
  if (page.number == CurrentPageIndex) pending.shown_form = page.form_id;
  for (ControlInfo* control : page.controls) {
    CloseRefreshEvent(*control);
    control->handle = nullptr;
  }
  page.handle = nullptr;
  page.awaits_replacement = true;
}

/// The records stay, for those who still point at them, but they let go of the package.
void GiveUpPage(PageInfo& page) {
  page.awaits_replacement = false;
  for (ControlInfo* control : page.controls) *control = ControlInfo();
}

}  // namespace

EFI_STATUS AddDynamicFormSet(EFI_HII_HANDLE handle, std::shared_ptr<const Bytes> package) {
  if (!package) package = GetFormSetPackage(handle);
  if (!HasSetupData() || !package) return EFI_SUCCESS;

  FormSetEntry* entry = FindFormSet(handle);
  if (!entry) entry = &FormSets.emplace_back();
  *entry = {.handle = handle, .package = std::move(package)};
  GetFormSetClass(*entry);

  const size_t old_variable_count = Variables().size();
  const EFI_STATUS status = ParseIntoSetupData(*entry);
  CompleteSetupData();
  SetDynamicPageCount(GetDynamicPageCount() + (status == EFI_SUCCESS ? 1 : 0));
  front_end::RebindFormPages();
  ExtendCachesForFormSet(handle, old_variable_count);
  return status;
}

void RemoveDynamicFormSet(EFI_HII_HANDLE handle) {
  FormSetEntry* entry = FindFormSet(handle);
  if (!entry || !entry->package) return;
  *entry = {.handle = handle, .package = nullptr};
  pending = {handle, std::nullopt};

  bool had_pages = false;
  for (PageInfo& page : Pages()) {
    if (page.handle != handle) continue;
    RetirePage(page);
    had_pages = true;
  }
  IndexControls();
  if (had_pages && GetDynamicPageCount() > 0) SetDynamicPageCount(GetDynamicPageCount() - 1);
}

EFI_STATUS FinishFormSetChange() {
  if (!HasSetupData()) return EFI_UNSUPPORTED;
  const Removal removal = std::exchange(pending, {});
  if (!removal.handle) return EFI_SUCCESS;

  if (removal.shown_form) ShowFormAgain(removal.handle, *removal.shown_form);
  for (PageInfo& page : Pages()) {
    if (page.awaits_replacement) GiveUpPage(page);
  }
  return EFI_SUCCESS;
}

EFI_HII_HANDLE PendingRemoval() { return pending.handle; }

bool ShownPageWasRemoved() { return pending.shown_form.has_value(); }

void ForgetFormSetChange() { pending = {}; }

}  // namespace engine
