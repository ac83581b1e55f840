#include "tui/action.h"

#include "uefi/handle.h"

namespace tui {
namespace {

constexpr uefi::Duration kTickPeriod = uefi::Milliseconds(100);
constexpr uefi::Duration kKeyWait = uefi::Milliseconds(50);

}  // namespace

platform::ExtendedKeyCodeProtocol* ConsoleKeyboard() {
  return uefi::ProtocolOn<platform::ExtendedKeyCodeProtocol>(gST->ConsoleInHandle);
}

uefi::Result<platform::KeyRecord> ReadOneKey(platform::ExtendedKeyCodeProtocol& keyboard) {
  platform::KeyRecord key;
  if (const EFI_STATUS status = keyboard.Poll(key); EFI_ERROR(status)) return uefi::Error{status};
  platform::KeyRecord typed_ahead;
  while (!EFI_ERROR(keyboard.Poll(typed_ahead))) {
  }
  return key;
}

uefi::Result<platform::KeyRecord> ReadKeyWithTimeout() {
  auto* keyboard = ConsoleKeyboard();
  if (!keyboard) return uefi::Error{EFI_UNSUPPORTED};
  const auto timeout = uefi::Event::After(kKeyWait);
  if (!timeout) return timeout.error();
  // Above TPL_APPLICATION the wait is refused, and the keyboard is simply polled.
  const auto fired = uefi::WaitForAny({keyboard->WaitForKey, timeout->get()});
  if (fired && *fired != 0) return uefi::Error{EFI_NOT_READY};
  return ReadOneKey(*keyboard);
}

TuiAction::TuiAction() {
  auto timer = uefi::Event::Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, CountTick, this);
  if (timer && !EFI_ERROR(timer->StartPeriodic(kTickPeriod))) ticker_ = std::move(*timer);
}

void TuiAction::CountTick(EFI_EVENT, void* context) {
  auto& action = *static_cast<TuiAction*>(context);
  action.ticks_ = action.ticks_ + 1;
}

EFI_STATUS TuiAction::GetAction() {
  if (HasPendingEvent()) return EFI_SUCCESS;
  if (const uint32_t ticks = ticks_; ticks != 0) {
    ticks_ = 0;
    event_ = {.kind = TuiInputEvent::Kind::Tick, .ticks = ticks};
    return EFI_SUCCESS;
  }
  const auto key = ReadKeyWithTimeout();
  if (!key) return EFI_UNSUPPORTED;
  event_ = {.kind = TuiInputEvent::Kind::Key, .key = *key};
  return EFI_SUCCESS;
}

}  // namespace tui
