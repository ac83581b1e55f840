// The callbacks of the drivers that own interactive questions. An edit goes like this:
//
//   SavePreviousValue(&control);
//   WriteQuestion(control, value);
//   if (control.interactive) status = CallControlCallback(control, CallbackAction::Changing);
#pragma once

#include <span>

#include "engine/records.h"
#include "uefi/protocol/hii_config_access.h"

namespace engine {

enum class CallbackAction : uint32_t {
  Changing = 1,
  Retrieve = 2,
  FormOpen = 3,
  FormClose = 4,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
};

/// Remembers the value of an interactive control, so that the next CallControlCallback can undo an
/// edit that the driver refuses. Null only forgets the last one.
void SavePreviousValue(const ControlInfo* control);

/// Remembers the password that was typed, in the clear, for the next CallControlCallback.
void SavePendingValue(const ControlInfo* control, std::span<const uint8_t> value);

/// Shows the driver the control's value and keeps what it makes of it. After `Changing`, success
/// leads to a second call with CHANGED, EFI_NOT_FOUND accepts the value without one, and every
/// other error puts the previous value back.
///
/// The driver's action request is carried out before this returns, which may open a dialog or
/// another page. `control` must outlive that.
EFI_STATUS CallControlCallback(const ControlInfo& control, CallbackAction action);

/// Sends CHANGING with the control's prompt in place of a value.
EFI_STATUS CallOtherCallback(const ControlInfo& control);

/// Sends CHANGED with a 64-bit value, and ignores the action request.
EFI_STATUS CallQuestionChanged(EFI_HII_HANDLE handle, uint16_t question_id, uint64_t value);

/// One call of a driver's Callback, followed by its action request.
EFI_STATUS CallFormCallback(EFI_HII_HANDLE handle, uint16_t question_id, uefi::ifr::ValueType type,
                            EFI_IFR_TYPE_VALUE* value, EFI_BROWSER_ACTION action);

/// CallControlCallback for every interactive control of every page.
void RunCallbackPass(CallbackAction action);

/// Does what a driver asks for: saves or discards the page on the screen, or opens an exit dialog.
void ProcessActionRequest(EFI_BROWSER_ACTION_REQUEST request);

}  // namespace engine
