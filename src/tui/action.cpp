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
  auto timer = uefi::Event::Create(EVT_TIMER);
  if (timer && !EFI_ERROR(timer->StartPeriodic(kTickPeriod))) ticker_ = std::move(*timer);
}

TuiInputEvent TuiAction::GetAction() {
  while (!ticker_ || !ticker_.Check()) {
    if (const auto key = ReadKeyWithTimeout()) return {TuiInputEvent::Kind::Key, *key};
  }
  return {TuiInputEvent::Kind::Tick};
}

}  // namespace tui
