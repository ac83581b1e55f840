#include "engine/driver/callbacks.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/driver/callback_value.h"
#include "engine/driver/driver_call.h"
#include "engine/driver/page_apply.h"
#include "engine/engine_state.h"
#include "engine/for_each_control.h"
#include "engine/front_end.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/value_width.h"
#include "engine/parser/package_notifications.h"
#include "engine/password_store.h"
#include "engine/question_value.h"
#include "engine/support_routines.h"
#include "uefi/text.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

/// A value that waits for the next callback of its question.
class KeptValue {
 public:
  void Keep(const ControlInfo& control, Bytes value) {
    Forget();
    handle_ = control.handle;
    question_id_ = control.question_id;
    value_ = std::move(value);
  }

  /// Hands the value over if it is this control's, and forgets it in any case.
  Bytes Take(const ControlInfo& control) {
    if (control.handle != handle_ || control.question_id != question_id_) Forget();
    return std::exchange(value_, {});
  }

  void Forget() {
    uefi::Wipe(value_);
    value_.clear();
  }

 private:
  EFI_HII_HANDLE handle_ = nullptr;
  uint16_t question_id_ = 0;
  Bytes value_;
};

KeptValue PreviousValue;
KeptValue PendingValue;

/// The driver that was just called had the page discarded, so its value must not be written back.
bool DiscardRequested = false;

std::optional<EFI_BROWSER_ACTION> ToBrowserAction(CallbackAction action) {
  switch (action) {
    case CallbackAction::Changing: return EFI_BROWSER_ACTION_CHANGING;
    case CallbackAction::Retrieve: return EFI_BROWSER_ACTION_RETRIEVE;
    case CallbackAction::FormOpen: return EFI_BROWSER_ACTION_FORM_OPEN;
    case CallbackAction::FormClose: return EFI_BROWSER_ACTION_FORM_CLOSE;
    case CallbackAction::DefaultStandard: return EFI_BROWSER_ACTION_DEFAULT_STANDARD;
    case CallbackAction::DefaultManufacturing: return EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING;
  }
  return std::nullopt;
}

uefi::Result<Bytes> CurrentValueOf(const ControlInfo& control) {
  Bytes value(GetControlValueWidth(control));
  const EFI_STATUS status = value.empty() ? EFI_SUCCESS : ReadQuestion(control, value);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return value;
}

uefi::Result<EFI_BROWSER_ACTION_REQUEST> CallDriver(EFI_HII_CONFIG_ACCESS_PROTOCOL* driver,
                                                    EFI_BROWSER_ACTION action, uint16_t question_id,
                                                    ifr::ValueType type,
                                                    EFI_IFR_TYPE_VALUE* value) {
  const uefi::ScopedValue in_driver(DriverCallActive, true);
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  const EFI_STATUS status =
      driver->Callback(driver, action, question_id, static_cast<uint8_t>(type), value, &request);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return request;
}

EFI_STATUS CallAbout(const ControlInfo& control, CallbackValue& value, EFI_BROWSER_ACTION action) {
  const ScopedDriverContext context(control.handle, control.variable);
  return CallFormCallback(control.handle, control.question_id, value.type(), value.get(), action);
}

Bytes Encoded(const Bytes& field) {
  std::u16string password = uefi::WideTextIn(field);
  Bytes encoded = EncodePasswordCopy(password, field.size());
  ZeroAndFreeString(password);
  return encoded;
}

/// Stores what the driver changed. An edit was taken out of the cache while the driver decided, so
/// it is stored even when the driver left it alone.
EFI_STATUS WriteBack(const ControlInfo& control, const CallbackValue& value, bool is_edit,
                     bool was_typed) {
  std::optional<Bytes> changed = value.Changed();
  if (!changed && (!is_edit || value.original().empty())) return EFI_SUCCESS;

  const Bytes& result = changed ? *changed : value.original();
  const bool needs_encoding = (changed || was_typed) && control.opcode.op() == Op::Password &&
                              IsPasswordStoreControl(control);
  const EFI_STATUS status = WriteQuestion(control, needs_encoding ? Encoded(result) : result);
  if (changed) uefi::Wipe(*changed);
  return status;
}

void DiscardCurrentPage() {
  DiscardPageVariables(CurrentPageIndex);
  DiscardRequested = true;
}

}  // namespace

void SavePreviousValue(const ControlInfo* control) {
  PreviousValue.Forget();
  if (!control || !control->interactive) return;
  uefi::Result<Bytes> value = CurrentValueOf(*control);
  if (value) PreviousValue.Keep(*control, *std::move(value));
}

void SavePendingValue(const ControlInfo* control, std::span<const uint8_t> value) {
  PendingValue.Forget();
  if (!control || !control->interactive || control->opcode.op() != Op::Password) return;
  Bytes field(IfrGetStorageWidth(control->opcode));
  std::copy_n(value.begin(), std::min(value.size(), field.size()), field.begin());
  PendingValue.Keep(*control, std::move(field));
}

EFI_STATUS CallControlCallback(const ControlInfo& control, CallbackAction action) {
  const uefi::ScopeExit forget([] {
    PreviousValue.Forget();
    PendingValue.Forget();
  });
  const std::optional<EFI_BROWSER_ACTION> browser_action = ToBrowserAction(action);
  if (!browser_action) return EFI_UNSUPPORTED;
  if (control.handle == kOwnStrings || !ifr::IsQuestion(control.opcode.op())) return EFI_SUCCESS;
  if (action == CallbackAction::FormOpen) {
    CallbackValue nothing;
    return CallAbout(control, nothing, *browser_action);
  }

  const bool is_edit = action == CallbackAction::Changing;
  Bytes typed = is_edit ? PendingValue.Take(control) : Bytes();
  const bool was_typed = !typed.empty();
  uefi::Result<Bytes> shown = was_typed ? std::move(typed) : CurrentValueOf(control);
  if (!shown) return shown.status();
  CallbackValue value(control, *std::move(shown));
  if (const Bytes previous = PreviousValue.Take(control); is_edit && !previous.empty()) {
    RETURN_IF_ERROR(WriteQuestion(control, previous));
  }
  if (!value) return EFI_OUT_OF_RESOURCES;

  const uefi::ScopedValue discard(DiscardRequested, false);
  const EFI_STATUS status = CallAbout(control, value, *browser_action);
  if (control.opcode.op() == Op::Ref || (EFI_ERROR(status) && status != EFI_NOT_FOUND)) {
    return status;
  }
  if (!DiscardRequested) RETURN_IF_ERROR(WriteBack(control, value, is_edit, was_typed));
  if (is_edit && status == EFI_SUCCESS && control.handle) {
    CallAbout(control, value, EFI_BROWSER_ACTION_CHANGED);
  }
  return status;
}

EFI_STATUS CallOtherCallback(const ControlInfo& control) {
  EFI_IFR_TYPE_VALUE value{};
  value.string = control.opcode.As<ifr::Statement>().value_or(ifr::Statement{}).prompt;
  const ScopedDriverContext context(control.handle, control.variable);
  return CallFormCallback(control.handle, control.question_id, ifr::ValueType::Other, &value,
                          EFI_BROWSER_ACTION_CHANGING);
}

EFI_STATUS CallQuestionChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t number) {
  const auto access = GetConfigAccess(handle);
  if (!access) return access.status();
  EFI_IFR_TYPE_VALUE value{};
  value.u64 = number;
  std::ignore =
      CallDriver(*access, EFI_BROWSER_ACTION_CHANGED, question_id, ifr::ValueType::Uint64, &value);
  return FinishFormSetChange();
}

EFI_STATUS CallFormCallback(EFI_HII_HANDLE handle, uint16_t question_id, ifr::ValueType type,
                            EFI_IFR_TYPE_VALUE* value, EFI_BROWSER_ACTION action) {
  const auto access = GetConfigAccess(handle);
  if (!access) return access.status();
  const auto request = [&] {
    const uefi::ScopedValue in_callback(CallbackActive, true);
    return CallDriver(*access, action, question_id, type, value);
  }();
  if (!request) return request.status();

  const EFI_STATUS status = FinishFormSetChange();
  if (*request == EFI_BROWSER_ACTION_REQUEST_NONE) return status;
  ProcessActionRequest(*request);
  return EFI_SUCCESS;
}

void RunCallbackPass(CallbackAction action) {
  const uefi::ScopedValue in_pass(CallbackActive, true);
  PreviousValue.Forget();
  ForEachControl([&](const ControlInfo& control) {
    if (control.interactive) CallControlCallback(control, action);
  });
}

void ProcessActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
  const uefi::ScopeExit forget(ForgetVisitedPages);
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: front_end::ConfirmResetWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: front_end::ConfirmSaveAndExit(); break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT: front_end::ConfirmExitWithoutSaving(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY: SavePageVariables(CurrentPageIndex); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD: DiscardCurrentPage(); break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      if (!EFI_ERROR(SavePageVariables(CurrentPageIndex))) front_end::LeaveCurrentPage();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      DiscardCurrentPage();
      front_end::LeaveCurrentPage();
      break;
    default: break;
  }
}

}  // namespace engine
