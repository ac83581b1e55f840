#include "ocforms/config_access.h"

#include "ocforms/forms.h"
#include "uefi/browser_data.h"
#include "uefi/config_string.h"
#include "uefi/format.h"
#include "uefi/ifr.h"
#include "uefi/text.h"

namespace ocforms {
namespace {

constexpr const uefi::Variable& kVariable = PyxSetup::kVariable;

/// Whether a configuration text names our store, whatever its path.
bool IsOurs(std::u16string_view text) {
  const std::u16string start = uefi::ConfigHeader(kVariable.vendor, kVariable.name, {});
  const size_t length = start.rfind(u"&PATH");
  const bool name_ends = text.size() == length || (text.size() > length && text[length] == u'&');
  return name_ends && uefi::EqualsIgnoringCase(text.substr(0, length), start.substr(0, length));
}

/// What is stored; the defaults when that cannot be read.
void LoadStoredSettings(PyxSetup& record) {
  record = PyxSetup{};
  if (EFI_ERROR(LoadPyxSetup(record))) UpdateItemVisibility(record);
}

void ApplyEcoPreset(PyxSetup& record) {
  const bool off = record.eco_mode == EcoMode::Off;
  record.overdrive = off ? kOverdriveAuto : kOverdriveAdvanced;
  record.limits = off ? kOverdriveAuto : kLimitsManual;
  for (const EcoLimits& eco : {EcoLimits{}, kEcoLimits[0], kEcoLimits[1]}) {
    if (eco.mode != record.eco_mode) continue;
    record.ppt_limit = eco.ppt;
    record.tdc_limit = eco.tdc;
    record.edc_limit = eco.edc;
    record.eco_mode_copy = eco.mode;
  }
}

}  // namespace

PyxPrivateData::PyxPrivateData(const Protocols& protocols, ApplySettings apply)
    : protocols_(protocols), apply_(apply) {
  // A save that comes before any read must not lose what is stored.
  LoadStoredSettings(store_);
  path_.Append(uefi::NodeKind::HardwareVendor, uefi::BytesOf(PyxFormSetGuid));
  ExtractConfig = [](Self* self, const char16_t* request, const char16_t** progress,
                     char16_t** results) {
    PyxPrivateData* record = FromThis(self);
    if (!record || !progress || !results) return EFI_INVALID_PARAMETER;
    return record->Extract(request, progress, results);
  };
  RouteConfig = [](Self* self, const char16_t* configuration, const char16_t** progress) {
    PyxPrivateData* record = FromThis(self);
    if (!record || !configuration || !progress) return EFI_INVALID_PARAMETER;
    return record->Route(configuration, progress);
  };
  Callback = [](Self* self, EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, uint8_t type,
                EFI_IFR_TYPE_VALUE* value, EFI_BROWSER_ACTION_REQUEST* request) {
    if (action == EFI_BROWSER_ACTION_FORM_OPEN || action == EFI_BROWSER_ACTION_FORM_CLOSE)
      return EFI_SUCCESS;
    PyxPrivateData* record = FromThis(self);
    if (!record || !value || !request) return EFI_INVALID_PARAMETER;
    if (type == static_cast<uint8_t>(uefi::ifr::ValueType::String) && value->string == 0)
      return EFI_INVALID_PARAMETER;
    return record->Answer(action, question, *value);
  };
}

PyxPrivateData* PyxPrivateData::FromThis(EFI_HII_CONFIG_ACCESS_PROTOCOL* self) {
  auto* record = static_cast<PyxPrivateData*>(self);
  return record && record->signature_ == kSignature ? record : nullptr;
}

EFI_STATUS PyxPrivateData::Extract(const char16_t* request, const char16_t** progress,
                                   char16_t** results) {
  *progress = request;
  if (request && !IsOurs(request)) return EFI_NOT_FOUND;
  LoadStoredSettings(store_);
  EFI_HII_CONFIG_ROUTING_PROTOCOL& routing = *protocols_.routing;
  const auto answer = [&](const char16_t* blocks) {
    return routing.BlockToConfig(&routing, blocks, uefi::BytesOf(store_).data(), sizeof(store_),
                                 results, progress);
  };
  std::u16string whole =
      request ? request : uefi::ConfigHeader(kVariable.vendor, kVariable.name, path_.bytes());
  if (whole.find(u"OFFSET") != whole.npos) return answer(request);

  const size_t path = whole.find(u"PATH");
  if (path == whole.npos) return EFI_INVALID_PARAMETER;
  const char16_t* end = request ? request + whole.size() : nullptr;
  if (whole.find(u'&', path) == whole.npos)
    whole += uefi::Format(u"&OFFSET=0&WIDTH=%016X", sizeof(store_));
  const EFI_STATUS status = answer(whole.c_str());
  *progress = end;
  return status;
}

EFI_STATUS PyxPrivateData::Route(const char16_t* configuration, const char16_t** progress) {
  *progress = configuration;
  if (!IsOurs(configuration)) return EFI_NOT_FOUND;
  EFI_HII_CONFIG_ROUTING_PROTOCOL& routing = *protocols_.routing;
  size_t size = sizeof(store_);
  RETURN_IF_ERROR(routing.ConfigToBlock(&routing, configuration,
                                        uefi::MutableBytesOf(store_).data(), &size, progress));
  RETURN_IF_ERROR(SavePyxSetup(store_));
  apply_(store_);
  return EFI_SUCCESS;
}

/// Works on the browser's unsaved copy of the store.
EFI_STATUS PyxPrivateData::Answer(EFI_BROWSER_ACTION action, EFI_QUESTION_ID question,
                                  EFI_IFR_TYPE_VALUE& value) {
  if (EFI_ERROR(
          uefi::GetBrowserData(uefi::MutableBytesOf(store_), kVariable.vendor, kVariable.name))) {
    return EFI_NOT_FOUND;
  }
  const bool is_eco_mode = question == kEcoMode65WQuestion || question == kEcoMode45WQuestion;
  const bool is_change =
      action == EFI_BROWSER_ACTION_CHANGING || action == EFI_BROWSER_ACTION_CHANGED;
  if (is_eco_mode && is_change) ApplyEcoPreset(store_);
  if (action == EFI_BROWSER_ACTION_DEFAULT_STANDARD) {
    PyxSetupDefaults(store_);
    UpdateItemVisibility(store_);
    // The browser writes the value back into the question afterwards.
    if (is_eco_mode) value.u8 = static_cast<uint8_t>(store_.eco_mode);
  }
  uefi::SetBrowserData(uefi::BytesOf(store_), kVariable.vendor, kVariable.name);
  return EFI_SUCCESS;
}

}  // namespace ocforms
