#include "engine/parser/dynamic_form_sets.h"

#include <utility>

#include "engine/built_in_data.h"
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

/// Reads the variables that the form set has added, or taken over from one that left, into all
/// three caches. Returns those that have no value.
std::vector<VariableIndex> LoadAddedVariables(EFI_HII_HANDLE handle, size_t old_count) {
  std::vector<VariableIndex> without_value;
  for (VariableIndex index = 0; index < Variables().size(); ++index) {
    const bool taken_over = Variables()[index].handle == handle && CachedVariable(index).empty();
    if (index < old_count && !taken_over) continue;
    const Bytes value = VarGetValue(index);
    if (value.empty()) without_value.push_back(index);
    for (VariableCache* cache : {&CurrentValues, &StandardDefaults, &ManufacturingDefaults}) {
      if (index < cache->size()) (*cache)[index] = value;
    }
  }
  return without_value;
}

void ExtendCachesForFormSet(EFI_HII_HANDLE handle, size_t old_variable_count) {
  const std::vector<VariableIndex> without_value = LoadAddedVariables(handle, old_variable_count);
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
  const EFI_STATUS status = ReparseFormSet(*entry);
  PublishDynamicPageCount();
  ExtendCachesForFormSet(handle, old_variable_count);
  return status;
}

EFI_STATUS ReparseFormSet(FormSetEntry& entry) {
  const EFI_STATUS status = ParseIntoSetupData(entry);
  entry.counted = status == EFI_SUCCESS;
  CompleteSetupData();
  return status;
}

void RemoveDynamicFormSet(EFI_HII_HANDLE handle) {
  FormSetEntry* entry = FindFormSet(handle);
  if (!entry || !entry->package) return;
  *entry = {.handle = handle, .package = nullptr};
  pending = {handle, std::nullopt};

  for (PageInfo& page : Pages()) {
    if (page.handle == handle) RetirePage(page);
  }
  IndexControls();
  PublishDynamicPageCount();
}

void ReleaseDriverVariables(EFI_HII_HANDLE handle) {
  const auto first_parsed = static_cast<VariableIndex>(BuiltIn.variables.size());
  for (VariableIndex index = first_parsed; index < Variables().size(); ++index) {
    VariableInfo& variable = Variables()[index];
    if (variable.handle != handle || IsDirectVariable(index, variable)) continue;
    variable.handle = nullptr;
    if (index < CurrentValues.size()) CurrentValues[index].clear();
  }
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
