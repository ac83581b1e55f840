#include "engine/exit_actions.h"

#include <algorithm>

#include "engine/defaults.h"
#include "engine/driver/callbacks.h"
#include "engine/driver/driver_call.h"
#include "engine/engine_state.h"
#include "engine/for_each_control.h"
#include "engine/hooks.h"
#include "engine/ifr/accessors.h"
#include "engine/messages.h"
#include "engine/post_context.h"
#include "engine/post_seam.h"
#include "engine/setup_data.h"
#include "engine/support_routines.h"
#include "platform/variable_buffer.h"
#include "uefi/byte_reader.h"
#include "uefi/pool.h"

namespace engine {
namespace {

/// These hold the language, lists and commands rather than settings.
constexpr VariableIndex kVariablesWithoutDefaults[] = {
    var::kLanguage,          var::kUserDefaults,    var::kDriveSecurity,
    var::kDeleteBootOption,  var::kAddBootOption,   var::kLegacyDev,
    var::kLegacyDeviceCount, var::kAddDriverOption, var::kDeleteDriverOption,
};

/// The box's answer: platform::kAnswerOk for yes.
uint8_t Ask(const MessageSpec& question) {
  return ShowMessage(question, platform::MessageBoxType::YesNo);
}

void RestoreLegacyGroup() {
  if (const std::optional<uint16_t> devices = post_seam::CurrentLegacyGroupSize()) {
    WriteControlNumber(var::kLegacyDeviceCount, 0, *devices);
  }
}

bool DriverSetsDefault(const ControlInfo& control) {
  if (!control.interactive) return false;
  // Only a driver that has no defaults of its own leaves the question to the cache.
  return CallControlCallback(control, CallbackAction::DefaultStandard) != EFI_UNSUPPORTED;
}

void LoadStoredDefault(const ControlInfo& control, const VariableCache& defaults) {
  const VariableIndex index = control.variable;
  if (index >= defaults.size() || index >= CurrentValues.size()) return;
  if (std::ranges::count(kVariablesWithoutDefaults, index) > 0) return;
  // The defaults hold the passwords that setup started with, which may have been changed since.
  if (index == var::kPasswords && control.type == EngineControlType::Password) return;

  const size_t offset = IfrGetVarOffset(control);
  const size_t width = control.type == EngineControlType::OrderedList
                           ? control.DefaultWidth()
                           : IfrGetStorageWidth(control.opcode);
  const auto slice = uefi::Slice(std::span(defaults[index]), offset, width);
  if (width == 0 || !slice) return;

  if (index == var::kBootOrder || index == var::kDriverOrder) {
    CurrentValues[index] = defaults[index];
  } else if (index == var::kLegacyDevOrder) {
    Bytes order = post_seam::SortLegacyDevOrderByBootOrder(defaults[index]);
    if (!order.empty()) CurrentValues[index] = std::move(order);
  } else {
    CacheWrite(CurrentValues, index, offset, *slice);
  }
}

/// Whether the pool has room for the copies of the orders that loading `defaults` makes: each is
/// copied whole, and the legacy one sorted, and their sizes come from variables.
bool HasRoomForOrders(const VariableCache& defaults) {
  const auto size_of = [&](VariableIndex index) {
    return index < defaults.size() ? defaults[index].size() : 0;
  };
  size_t size = size_of(var::kBootOrder) + size_of(var::kDriverOrder);
  if (var::kLegacyDevOrder < defaults.size())
    size += post_seam::RoomToSortLegacyDevOrder(defaults[var::kLegacyDevOrder]);
  return size == 0 || uefi::PoolHasRoom(size, 1);
}

void LoadDefault(const ControlInfo& control, const VariableCache& defaults) {
  if (!control.opcode || IsKeptFromUser(control)) return;
  if (DriverSetsDefault(control) || control.default_is_expression) return;
  if (control.HasStorage()) return LoadStoredDefault(control, defaults);
  if (control.DefaultWidth() == 0) return;
  control.own_value = &defaults == &ManufacturingDefaults ? control.manufacturing_default
                                                          : control.standard_default;
}

}  // namespace

bool IsKeptFromUser(const ControlInfo& control) {
  return post_context.AccessLevel == AccessLevel::User &&
         (control.access == ControlAccess::GrayedForUser ||
          control.access == ControlAccess::HiddenFromUser);
}

EFI_STATUS LoadPreviousValues(Confirm confirm) {
  if (confirm == Confirm::Yes) {
    const uint8_t answer = Ask(GetMessageSpec(Message::LoadPreviousValues));
    if (answer != platform::kAnswerOk) return answer;
  }
  FreeVariableSnapshot();
  BuildVariableCache();
  if (!LanguageAtStart.empty()) VarSetValue(var::kLanguage, LanguageAtStart);
  InvokeHook(HOOK_PREVIOUS_VALUES_LOADED);
  RestoreLegacyGroup();
  if (!SetupSaved) ResetOnExit = false;
  RunCallbackPass(CallbackAction::Retrieve);
  SignalEventGuid(platform::ChangesDiscardedSignal);
  return EFI_SUCCESS;
}

EFI_STATUS LoadDefaultsIntoPages(const VariableCache& defaults, const MessageSpec* question) {
  if (question) {
    const uint8_t answer = Ask(*question);
    if (answer != platform::kAnswerOk) return answer;
  }
  // Before any value changes, so that a load without the room changes nothing.
  if (!HasRoomForOrders(defaults)) return EFI_OUT_OF_RESOURCES;
  {
    // Drivers that watch for the signal may answer it with BrowserCallback.
    const uefi::ScopedValue loading(CallbackActive, true);
    ForEachControl([&](const ControlInfo& control) { LoadDefault(control, defaults); });
    SignalEventGuid(platform::DefaultsLoadedSignal);
  }
  RestoreLegacyGroup();
  ResetOnExit = true;
  InvokeHook(HOOK_DEFAULTS_LOADED);
  return EFI_SUCCESS;
}

}  // namespace engine
