// Logs what the board's key and pointer protocols deliver. F9 locks the console's input.

#include "board/log.h"
#include "platform/extended_key_code.h"
#include "platform/pointer_device.h"
#include "tests/machine/images/main.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/console_control.h"
#include "uefi/protocol/simple_text_input.h"

namespace test {
namespace {

void PollKey(platform::ExtendedKeyCodeProtocol* keys) {
  platform::KeyRecord key;
  if (EFI_ERROR(keys->Poll(key))) return;
  board::Log("key %X %X %X", key.ScanCode, uint16_t{key.UnicodeChar}, key.KeyShiftState);
  if (key.ScanCode != SCAN_F9) return;
  auto* console = uefi::Locate<EFI_CONSOLE_CONTROL_PROTOCOL>();
  console->LockStdIn(console, u"Open!");
}

void PollPointer(platform::PointerDeviceProtocol* pointer) {
  static platform::PointerButton previous;
  platform::PointerButton button;
  int32_t x, y, z;
  pointer->Update(pointer);
  pointer->GetPosition(pointer, &x, &y, &z);
  pointer->GetButton(pointer, &button);
  if (std::exchange(previous, button) != button) board::Log("button %d at %d %d", button, x, y);
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  auto* keys = uefi::ProtocolOn<platform::ExtendedKeyCodeProtocol>(gST->ConsoleInHandle);
  auto* pointer = uefi::Locate<platform::PointerDeviceProtocol>();
  pointer->SetRange(pointer, 0, 0, 1024, 768);
  board::Log("listening");
  while (true) {
    PollKey(keys);
    PollPointer(pointer);
    uefi::Stall(uefi::Milliseconds(1));
  }
}

}  // namespace test
