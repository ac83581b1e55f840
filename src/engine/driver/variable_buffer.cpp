#include "engine/driver/variable_buffer.h"

#include "engine/engine_state.h"
#include "engine/exit_actions.h"
#include "engine/front_end.h"
#include "engine/messages.h"
#include "engine/setup_data.h"
#include "engine/setup_section_layout.h"
#include "engine/support_routines.h"
#include "platform/variable_buffer.h"
#include "uefi/handle.h"
#include "uefi/pool.h"

namespace engine {
namespace {

// The cache and the variable list in the layouts that other drivers know, as last handed out.
std::vector<platform::CachedValue> ExportedCache;
Bytes ExportedVariables;

void ExportCache() {
  ExportedCache.clear();
  for (Bytes& value : CurrentValues) {
    ExportedCache.push_back({value.empty() ? nullptr : value.data(), value.size()});
  }
}

void ExportVariables() {
  const auto count = static_cast<uint32_t>(Variables().size());
  const size_t first_record =
      uefi::AlignUp((1 + count) * sizeof(uint32_t), alignof(section::VariableRecord));

  ExportedVariables.clear();
  uefi::AppendValue(ExportedVariables, count);
  for (size_t index = 0; index < count; ++index) {
    const size_t offset = first_record + index * sizeof(section::VariableRecord);
    uefi::AppendValue(ExportedVariables, static_cast<uint32_t>(offset));
  }
  ExportedVariables.resize(first_record);
  for (const VariableInfo& variable : Variables()) {
    uefi::AppendValue(ExportedVariables, section::ToRecord(variable));
  }
}

EFI_STATUS GetCacheAndVariableList(platform::CacheAndVariableList* out) {
  if (!out) return EFI_INVALID_PARAMETER;
  ExportCache();
  ExportVariables();
  *out = {ExportedCache.empty() ? nullptr : ExportedCache.data(), ExportedVariables.data()};
  return EFI_SUCCESS;
}

EFI_STATUS SetValue(uint32_t index, const void* data, uint64_t size) {
  if (!data) return EFI_INVALID_PARAMETER;
  return VarSetValue(index, {static_cast<const uint8_t*>(data), size});
}

void* GetValue(uint32_t index, uint64_t* size) {
  const Bytes value = VarGetValue(index);
  uefi::PoolBuffer copy;
  if (!value.empty()) copy = uefi::PoolBuffer::CopyOf(value).value_or({});
  if (size) *size = copy.size();
  return copy.release();
}

uint8_t ShowVbpMessage(const MessageSpec* message, platform::MessageBoxType type) {
  return message ? ShowMessage(*message, type) : platform::kAnswerNone;
}

EFI_STATUS FindVariableBuffer(const char16_t* name, const EFI_GUID* guid, void** data,
                              uint64_t* size) {
  if (!name || !guid || !data || !size) return EFI_INVALID_PARAMETER;
  const std::optional<VariableIndex> index = FindVariable(name, *guid);
  if (!index || CachedVariable(*index).empty()) return EFI_NOT_FOUND;
  *data = CachedVariable(*index).data();
  *size = CachedVariable(*index).size();
  return EFI_SUCCESS;
}

uint64_t ShowVbpNotice(EFI_HII_HANDLE strings, uint16_t title, uint16_t message, char16_t* text,
                       uint64_t max_length) {
  front_end::ShowNoticeDialog(strings, title, message, text, max_length);
  return 0;
}

constexpr platform::VariableBufferProtocol kProtocol = {
    .GetCacheAndVariableList = GetCacheAndVariableList,
    .VarSetValue = SetValue,
    .VarGetValue = GetValue,
    .ShowVbpMessage = ShowVbpMessage,
    .FindVariableBuffer = FindVariableBuffer,
    .GetUiEventWord = [] { return front_end::GetUiEventWord(); },
    .Reserved = [] { return uint64_t{0}; },
    .ShowVbpNotice = ShowVbpNotice,
    .LaunchUserProfileTool =
        [](platform::ProfileCodec codec) { return front_end::LaunchUserProfileTool(codec); },
    .LoadStandardDefaults = [] { LoadDefaultsIntoPages(StandardDefaults, nullptr); },
};

}  // namespace

EFI_STATUS InstallVariableBufferProtocol() {
  // From the second setup run on this fails, because the interface is there already.
  uefi::Install(ImageHandle, &kProtocol);
  return SignalEventGuid(platform::VariableBufferReadySignal);
}

}  // namespace engine
