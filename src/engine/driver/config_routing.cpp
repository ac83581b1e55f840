#include "engine/driver/config_routing.h"

#include "engine/driver/callbacks.h"
#include "engine/driver/driver_call.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/value_width.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/variable.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using uefi::Error;

constexpr EFI_GUID kUndiStoreGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
constexpr std::u16string_view kUndiStoreName = u"UndiNVData";

/// The index of a variable of the list; variable 0 for one that is not in it.
VariableIndex IndexOf(const VariableInfo& variable) {
  for (VariableIndex index = 0; index < Variables().size(); ++index) {
    if (&Variables()[index] == &variable) return index;
  }
  return var::kSetup;
}

/// `protocol` is the routing protocol, or a driver's own configuration access. The answer is read
/// where the driver left it.
template <typename Protocol>
uefi::Result<uefi::PoolPtr<char16_t>> Extract(Protocol* protocol, const VariableInfo& variable,
                                              const std::u16string& request) {
  const ScopedDriverContext context(variable.handle, IndexOf(variable));
  const uefi::ScopedValue in_driver(DriverCallActive, true);
  const char16_t* progress = nullptr;
  char16_t* answer = nullptr;
  const EFI_STATUS status = protocol->ExtractConfig(protocol, request.c_str(), &progress, &answer);
  // What a failing driver leaves in `answer` is not ours to free.
  if (EFI_ERROR(status)) return Error{status};
  return uefi::PoolPtr<char16_t>(answer);
}

std::u16string_view TextOf(const uefi::PoolPtr<char16_t>& answer) {
  return answer ? answer.get() : u"";
}

/// A value read out of an answer takes a byte for each two of its digits.
EFI_STATUS CheckRoomForValueIn(std::u16string_view results) {
  return uefi::PoolHasRoom(results.size() / 2, 1) ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

/// A driver that asks the browser for its store meanwhile is answered from `variable`.
EFI_STATUS Route(EFI_HII_HANDLE handle, VariableIndex variable,
                 const std::u16string& configuration) {
  const ScopedDriverContext context(handle, variable);
  const uefi::ScopedValue in_driver(DriverCallActive, true);
  const char16_t* progress = nullptr;
  return Hii.routing->RouteConfig(Hii.routing, configuration.c_str(), &progress);
}

uefi::Result<Bytes> ValueOrNotFound(std::optional<Bytes> value) {
  if (!value) return Error{EFI_NOT_FOUND};
  return *std::move(value);
}

uefi::Result<Bytes> ReadElement(const VariableInfo& variable, const std::u16string& header,
                                size_t width) {
  const auto access = GetConfigAccess(variable.handle);
  if (!access) return access.error();
  const auto answer = Extract(*access, variable, header + u'&' + variable.name);
  if (!answer) return answer.error();
  const std::u16string_view results = TextOf(*answer);
  if (const EFI_STATUS status = CheckRoomForValueIn(results); EFI_ERROR(status)) {
    return Error{status};
  }
  return ValueOrNotFound(uefi::NamedValue(results, variable.name, width));
}

/// What the store holds at that place now; nothing when it has no such place.
std::optional<Bytes> FetchSlice(VariableIndex index, size_t offset, size_t width) {
  const VariableInfo* variable = GetVariableInfo(index);
  if (!variable) return std::nullopt;

  if (!IsDirectVariable(index, *variable)) {
    if (offset + width > variable->size) return std::nullopt;
    auto value = ReadVariableThroughHii(*variable, offset, width);
    return value ? std::optional(*std::move(value)) : std::nullopt;
  }
  const auto whole = uefi::Variable{variable->name.c_str(), variable->guid}.Read();
  if (whole.status() == EFI_NOT_FOUND) return Bytes(width);
  const auto slice = whole ? uefi::Slice(std::span(*whole), offset, width) : std::nullopt;
  return slice ? std::optional(uefi::ToBytes(*slice)) : std::nullopt;
}

bool ShowsClock(Opcode opcode) {
  const auto date_time = opcode.As<ifr::DateTime>();
  return date_time && date_time->storage() != ifr::DateTimeStorage::Variable;
}

}  // namespace

uefi::Result<std::u16string> BuildConfigHeader(const VariableInfo& variable) {
  if (const EFI_STATUS status = LocateHiiProtocols(); EFI_ERROR(status)) return Error{status};
  const uefi::Result<EFI_HANDLE> driver = GetPackageListDriver(variable.handle);
  if (!driver) return driver.error();
  const auto* path = uefi::ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(*driver);
  if (!path) return Error{EFI_UNSUPPORTED};
  // The driver's path is as long as its nodes say: the copy, and two digits for each of its bytes.
  const size_t path_size = uefi::DevicePath::SizeOfCopy(path);
  constexpr size_t kRoomBesideDigits = 64;
  if (!uefi::PoolHasRoom(path_size + sizeof(char16_t) * (kRoomBesideDigits +
                                                         4 * variable.name.size() + 2 * path_size),
                         1)) {
    return Error{EFI_OUT_OF_RESOURCES};
  }
  return uefi::ConfigHeader(variable.guid, variable.name, uefi::DevicePath::CopyOf(path).bytes());
}

uefi::Result<Bytes> ReadVariableThroughHii(const VariableInfo& variable, size_t offset,
                                           size_t width) {
  uefi::Result<std::u16string> request = BuildConfigHeader(variable);
  if (!request) return request.error();
  if (variable.kind == StoreKind::NameValue) return ReadElement(variable, *request, width);

  uefi::AppendOffsetWidth(*request, offset, width);
  const auto answer = Extract(Hii.routing, variable, *request);
  if (!answer) return answer.error();
  const std::u16string_view results = TextOf(*answer);
  if (const EFI_STATUS status = CheckRoomForValueIn(results); EFI_ERROR(status)) {
    return Error{status};
  }
  return ValueOrNotFound(uefi::FirstBlockValue(results, width));
}

EFI_STATUS WriteVariableThroughHii(const VariableInfo& variable, std::span<const uint8_t> value) {
  if (variable.guid == kUndiStoreGuid && variable.name == kUndiStoreName) return EFI_SUCCESS;

  uefi::Result<std::u16string> request = BuildConfigHeader(variable);
  if (!request) return request.status();
  // The store is as large as its driver's forms say, and each byte takes two digits.
  constexpr size_t kRoomBesideDigits = 64;
  if (!uefi::PoolHasRoom(
          request->size() + variable.name.size() + 2 * value.size() + kRoomBesideDigits,
          sizeof(char16_t))) {
    return EFI_OUT_OF_RESOURCES;
  }
  if (variable.kind == StoreKind::NameValue) {
    return Route(variable.handle, IndexOf(variable),
                 *request + u'&' + variable.name + u'=' + uefi::ValueToConfigHex(value) + u'&');
  }
  uefi::AppendOffsetWidth(*request, 0, value.size());
  return Route(variable.handle, IndexOf(variable),
               *request + u"&VALUE=" + uefi::FormatHexNumber(value));
}

EFI_STATUS RouteActionConfig(const ControlInfo& control) {
  if (!control.opcode) return EFI_UNSUPPORTED;
  const uint16_t id = control.opcode.As<ifr::Action>().value_or(ifr::Action{}).config.value_or(0);
  if (id == 0 || id == kNoString) return EFI_SUCCESS;
  const std::u16string configuration = HiiText(control.handle, id);
  if (configuration.empty()) return EFI_SUCCESS;
  const VariableIndex variable = control.HasStorage() ? control.variable : var::kSetup;
  return Route(control.handle, variable, configuration);
}

EFI_STATUS LoadControlValue(const ControlInfo& control) {
  if (!control.HasStorage() || ShowsClock(control.opcode)) return EFI_SUCCESS;
  const size_t offset = IfrGetVarOffset(control);
  const size_t width = GetControlValueWidth(control);
  if (width == 0 || control.type == EngineControlType::ExtendedCheckbox) return EFI_UNSUPPORTED;

  const std::optional<Bytes> stored = FetchSlice(control.variable, offset, width);
  if (!stored) return EFI_SUCCESS;
  Bytes cached(width);
  if (EFI_ERROR(CacheRead(CurrentValues, control.variable, offset, cached)) || cached != *stored) {
    return CacheWrite(CurrentValues, control.variable, offset, *stored);
  }
  return control.interactive ? CallControlCallback(control, CallbackAction::Retrieve) : EFI_SUCCESS;
}

}  // namespace engine
