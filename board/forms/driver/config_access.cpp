#include "board/forms/driver/config_access.h"

#include <algorithm>
#include <string>

#include "board/forms/driver/deletable_options.h"
#include "board/forms/driver/live_texts.h"
#include "board/forms/variables.h"
#include "board/profiles/profile_driver.h"
#include "platform/board_forms.h"
#include "strings/board.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/ifr.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/text.h"

namespace board {
namespace {

using Self = EFI_HII_CONFIG_ACCESS_PROTOCOL;

uefi::DevicePath driver_path;

std::u16string HeaderOf(const BuiltInVariable& store) {
  return uefi::ConfigHeader(store.variable.vendor, store.variable.name, driver_path.bytes());
}

const BuiltInVariable* FindStore(std::u16string_view configuration) {
  for (const BuiltInVariable& store : kBuiltInVariables) {
    if (store.kept != Kept::ByDriver) continue;
    const std::u16string header = HeaderOf(store);
    if (uefi::EqualsIgnoringCase(configuration.substr(0, header.size()), header)) return &store;
  }
  return nullptr;
}

/// A request without blocks asks for the whole store.
uefi::Result<std::u16string> Extract(const BuiltInVariable& store, std::u16string request) {
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!routing) return uefi::Error{EFI_NOT_FOUND};
  const auto value = store.variable.Read();
  if (!value) return value.error();
  if (request.find(u"&OFFSET=") == request.npos) uefi::AppendOffsetWidth(request, 0, store.size);

  uefi::PoolPtr<char16_t> answer;
  const char16_t* progress = nullptr;
  const EFI_STATUS status = routing->BlockToConfig(routing, request.c_str(), value->data(),
                                                   value->size(), answer.out(), &progress);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return std::u16string(answer.get());
}

uefi::Result<std::u16string> ExtractEveryStore() {
  std::u16string answers;
  for (const BuiltInVariable& store : kBuiltInVariables) {
    if (store.kept != Kept::ByDriver) continue;
    const auto answer = Extract(store, HeaderOf(store));
    if (!answer) return answer.error();
    answers += (answers.empty() ? u"" : u"&") + *answer;
  }
  return answers;
}

const char16_t* EndOf(const char16_t* text) {
  return text ? text + std::u16string_view(text).size() : nullptr;
}

EFI_STATUS ExtractConfig(Self*, const char16_t* request, const char16_t** progress,
                         char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  const BuiltInVariable* store = request ? FindStore(request) : nullptr;
  if (request && !store) return EFI_NOT_FOUND;

  const auto answer = store ? Extract(*store, request) : ExtractEveryStore();
  if (!answer) return answer.status();
  *results = uefi::CopyTextToPool(*answer).release();
  if (!*results) return EFI_OUT_OF_RESOURCES;
  *progress = EndOf(request);
  return EFI_SUCCESS;
}

EFI_STATUS RouteConfig(Self*, const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  const BuiltInVariable* store = FindStore(configuration);
  if (!store) return EFI_NOT_FOUND;
  const auto blocks = uefi::ParseConfigBlocks(configuration, store->size);
  if (!blocks) return EFI_INVALID_PARAMETER;

  uefi::Bytes value = store->variable.Read().value_or({});
  value.resize(store->size);
  for (const uefi::ConfigBlock& block : *blocks) {
    std::ranges::copy(block.value, value.begin() + block.offset);
  }
  const EFI_STATUS status = store->variable.Write(value);
  if (!EFI_ERROR(status)) *progress = EndOf(configuration);
  return status;
}

EFI_STATUS Callback(Self*, EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, uint8_t,
                    EFI_IFR_TYPE_VALUE* value, EFI_BROWSER_ACTION_REQUEST* request) {
  if (!value || !request) return EFI_INVALID_PARAMETER;
  switch (action) {
    case EFI_BROWSER_ACTION_FORM_OPEN: {
      if (question != str::SetupTitle) return EFI_UNSUPPORTED;
      Texts texts;
      AddSystemInformation(texts);
      OfferOptionsForDeletion(texts);
      SetTexts(texts);
      return EFI_SUCCESS;
    }
    case EFI_BROWSER_ACTION_CHANGING: RefreshReading(question); return EFI_SUCCESS;
    case EFI_BROWSER_ACTION_CHANGED:
      if (question == str::UserProfile) OpenUserProfiles();
      if (question == str::FrontPage) *request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
      if (question == str::DeleteBootOption) WithdrawBootOption(value->u16);
      if (question == str::DeleteDriverOption) WithdrawDriverOption(value->u16);
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

constexpr EFI_HII_CONFIG_ACCESS_PROTOCOL kConfigAccess = {ExtractConfig, RouteConfig, Callback};

}  // namespace

uefi::Result<EFI_HANDLE> InstallConfigAccess() {
  driver_path = uefi::DevicePath().Append(uefi::NodeKind::HardwareVendor,
                                          uefi::BytesOf(platform::kBoardFormSetGuid));
  EFI_HANDLE handle = nullptr;
  EFI_STATUS status = uefi::Install(handle, driver_path.get());
  if (!EFI_ERROR(status)) status = uefi::Install(handle, &kConfigAccess);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return handle;
}

}  // namespace board
