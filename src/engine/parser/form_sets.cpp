#include "engine/parser/form_sets.h"

#include <algorithm>

#include "engine/built_in_data.h"
#include "engine/for_each_control.h"
#include "engine/hii_protocols.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/built_in_pages.h"
#include "engine/parser/dynamic_form_sets.h"
#include "engine/parser/form_set_list.h"
#include "engine/parser/form_set_parser.h"
#include "engine/parser/package_notifications.h"
#include "engine/parser/refresh_events.h"
#include "engine/variable_cache.h"
#include "uefi/byte_reader.h"
#include "uefi/hii.h"
#include "uefi/pool.h"

namespace engine {
namespace {

EFI_STATUS BuildFormSetList() {
  const auto candidates = ActiveSendForm ? ActiveSendForm->handles : ListPackageLists();
  if (candidates.empty()) return EFI_OUT_OF_RESOURCES;
  // A list is exported whole, strings, fonts and pictures too, so one without forms is passed over.
  const std::vector<EFI_HII_HANDLE> with_forms = ListPackageLists(EFI_HII_PACKAGE_FORMS);
  for (EFI_HII_HANDLE handle : candidates) {
    if (std::ranges::find(with_forms, handle) == with_forms.end()) continue;
    auto package = FindFormSet(handle) ? nullptr : GetFormSetPackage(handle);
    if (!package) continue;
    FormSets.push_back({.handle = handle, .package = std::move(package)});
    GetFormSetClass(FormSets.back());
  }
  return EFI_SUCCESS;
}

}  // namespace

std::vector<EFI_HII_HANDLE> ListPackageLists(uint8_t type) {
  if (EFI_ERROR(LocateHiiProtocols())) return {};
  const auto handles = uefi::FetchSized([&](size_t* size, void* buffer) {
    return Hii.database->ListPackageLists(Hii.database, type, nullptr, size,
                                          static_cast<EFI_HII_HANDLE*>(buffer));
  });
  if (!handles || !uefi::PoolHasRoom(handles->size(), 1)) return {};
  return uefi::ReadArray<EFI_HII_HANDLE>(handles->bytes());
}

std::shared_ptr<const Bytes> GetFormSetPackage(EFI_HII_HANDLE handle) {
  // A null handle would export the whole database.
  if (!handle || EFI_ERROR(LocateHiiProtocols())) return nullptr;
  const auto list = uefi::FetchSized([&](size_t* size, void* buffer) {
    return Hii.database->ExportPackageLists(Hii.database, handle, size, buffer);
  });
  const auto forms = list ? uefi::FindPackage(list->bytes(), EFI_HII_PACKAGE_FORMS) : std::nullopt;
  if (!forms || !Opcode::InPackage(forms->bytes).As<uefi::ifr::FormSet>()) return nullptr;
  // A package that cannot be copied is passed over, as one that cannot be exported is.
  if (!uefi::PoolHasRoom(forms->bytes.size(), 1)) return nullptr;
  return std::make_shared<const Bytes>(uefi::ToBytes(forms->bytes));
}

std::optional<FormSetStrings> GetFormSetStringsByHandle(EFI_HII_HANDLE handle) {
  const FormSetEntry* entry = FindFormSet(handle);
  const auto form_set = entry ? entry->Head().As<uefi::ifr::FormSet>() : std::nullopt;
  if (!form_set) return std::nullopt;
  return FormSetStrings{form_set->title, form_set->help};
}

std::optional<FormSetClass> GetFormSetClassByHandle(EFI_HII_HANDLE handle) {
  const FormSetEntry* entry = FindFormSet(handle);
  if (!entry) return std::nullopt;
  return FormSetClass{entry->form_set_class, entry->subclass};
}

EFI_STATUS BuildDefaultsFromControls(std::vector<Bytes>& cache, uint32_t flags) {
  cache = BuildCacheFromSnapshot();
  const bool manufacturing = flags & kManufacturingDefaultsFlag;
  ForEachControl([&](const ControlInfo& control) {
    const VariableInfo* variable = GetVariableInfo(control.variable);
    if (control.DefaultWidth() == 0 || !variable || IsDirectVariable(control.variable, *variable)) {
      return;
    }
    const Bytes& given = manufacturing ? control.manufacturing_default : control.standard_default;
    Bytes value(IfrGetStorageWidth(control.opcode));
    std::copy_n(given.begin(), std::min(given.size(), value.size()), value.begin());
    if (!value.empty()) CacheWrite(cache, control.variable, IfrGetVarOffset(control), value);
  });
  return EFI_SUCCESS;
}

EFI_STATUS ParseAllFormSets() {
  ResetSetupData();
  if (BuiltIn.pages.empty()) return EFI_NOT_READY;
  RETURN_IF_ERROR(RegisterPackageNotifications());
  RETURN_IF_ERROR(BuildFormSetList());

  BindBuiltInPages();
  for (FormSetEntry& entry : FormSets) {
    if (!entry.parsed) entry.counted = ParseIntoSetupData(entry) == EFI_SUCCESS;
  }
  CompleteSetupData();
  PublishDynamicPageCount();
  return EFI_SUCCESS;
}

void ResetSetupData() {
  UnregisterPackageNotifications();
  ForgetFormSetChange();
  CloseRefreshEvents();
  FormSets.clear();
  FixedParentPage = 0;
  MapSetupData();
  GetSetupData().before_first_parse = false;
  ResizeCaches();
}

}  // namespace engine
