#include "board/console/key_codes.h"

#include <utility>

#include "board/switches.h"
#include "platform/extended_key_code.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_input_ex.h"

namespace board {
namespace {

using platform::ExtendedKeyCodeProtocol;

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* console;
char16_t injected_character;

// Setup drops the keys that wait behind the one it takes, and a test types faster than a busy
// emulator draws. With the switch "keys-one-by-one" the keyboard looks empty after each key.
bool one_by_one;
bool looks_empty;

EFI_STATUS Reset(ExtendedKeyCodeProtocol*, bool extended_verification) {
  return console->Reset(console, extended_verification);
}

EFI_STATUS ReadKey(ExtendedKeyCodeProtocol*, platform::KeyRecord* key) {
  if (!key) return EFI_INVALID_PARAMETER;
  if (injected_character) {
    *key = {.UnicodeChar = std::exchange(injected_character, 0)};
    return EFI_SUCCESS;
  }
  if (std::exchange(looks_empty, false)) return EFI_NOT_READY;
  EFI_KEY_DATA data{};
  const EFI_STATUS status = console->ReadKeyStrokeEx(console, &data);
  if (EFI_ERROR(status)) return status;
  looks_empty = one_by_one;
  *key = {.ScanCode = data.Key.ScanCode,
          .UnicodeChar = data.Key.UnicodeChar,
          .KeyShiftState = data.KeyState.KeyShiftState,
          .KeyToggleState = data.KeyState.KeyToggleState};
  return EFI_SUCCESS;
}

ExtendedKeyCodeProtocol protocol{Reset, ReadKey};

}  // namespace

void InjectCharacter(char16_t character) { injected_character = character; }

EFI_STATUS InstallKeyCodes() {
  EFI_HANDLE handle = gST->ConsoleInHandle;
  console = uefi::ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(handle);
  if (!console) return EFI_NOT_FOUND;
  one_by_one = SwitchedOn("keys-one-by-one");
  protocol.WaitForKey = console->WaitForKeyEx;
  return uefi::Install(handle, &protocol);
}

}  // namespace board
