#include "board/console/console_control.h"

#include <string>
#include <utility>

#include "board/log.h"
#include "uefi/handle.h"
#include "uefi/protocol/console_control.h"
#include "uefi/protocol/graphics_output.h"
#include "uefi/protocol/simple_text_input_ex.h"
#include "uefi/protocol/simple_text_output.h"

namespace board {
namespace {

/// Stands in for the console's two key reads until the password has been typed.
class InputLock {
 public:
  bool engaged() const { return input_ex_ != nullptr; }

  EFI_STATUS Engage(const char16_t* password);

 private:
  EFI_STATUS SwallowKeys();

  std::u16string password_;
  std::u16string typed_;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input_ex_ = nullptr;
  decltype(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::ReadKeyStroke) read_ = nullptr;
  decltype(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::ReadKeyStrokeEx) read_ex_ = nullptr;
};

InputLock input_lock;
EFI_CONSOLE_CONTROL_SCREEN_MODE screen_mode = EfiConsoleControlScreenText;

EFI_STATUS InputLock::Engage(const char16_t* password) {
  if (!password || !*password) return EFI_INVALID_PARAMETER;
  if (engaged()) return EFI_ACCESS_DENIED;
  input_ex_ = uefi::ProtocolOn<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (!input_ex_) return EFI_DEVICE_ERROR;

  password_ = password;
  typed_.clear();
  constexpr auto kSwallow = [](auto*, auto*) { return input_lock.SwallowKeys(); };
  read_ = std::exchange(gST->ConIn->ReadKeyStroke, kSwallow);
  read_ex_ = std::exchange(input_ex_->ReadKeyStrokeEx, kSwallow);
  Log("console: input locked");
  return EFI_SUCCESS;
}

EFI_STATUS InputLock::SwallowKeys() {
  EFI_KEY_DATA key;
  while (engaged() && !EFI_ERROR(read_ex_(input_ex_, &key))) {
    if (key.Key.UnicodeChar == CHAR_NULL) continue;
    if (typed_.size() == password_.size()) typed_.erase(0, 1);
    typed_ += key.Key.UnicodeChar;
    if (typed_ != password_) continue;
    gST->ConIn->ReadKeyStroke = read_;
    std::exchange(input_ex_, nullptr)->ReadKeyStrokeEx = read_ex_;
    Log("console: input unlocked");
  }
  return EFI_NOT_READY;
}

bool HasDisplay() { return uefi::IsInstalled(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid); }

EFI_STATUS GetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode,
                   bool* graphics_exists, bool* input_locked) {
  if (!mode) return EFI_INVALID_PARAMETER;
  *mode = screen_mode;
  if (graphics_exists) *graphics_exists = HasDisplay();
  if (input_locked) *input_locked = input_lock.engaged();
  return EFI_SUCCESS;
}

// Text and graphics share one frame buffer, so a switch only has to tidy up after the other.
EFI_STATUS SetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (mode > EfiConsoleControlScreenGraphics) return EFI_INVALID_PARAMETER;
  if (mode == screen_mode) return EFI_SUCCESS;
  if (mode == EfiConsoleControlScreenGraphics) {
    if (!HasDisplay()) return EFI_UNSUPPORTED;
    gST->ConOut->EnableCursor(gST->ConOut, false);
  } else {
    gST->ConOut->ClearScreen(gST->ConOut);
  }
  screen_mode = mode;
  return EFI_SUCCESS;
}

EFI_STATUS LockStdIn(EFI_CONSOLE_CONTROL_PROTOCOL*, const char16_t* password) {
  return input_lock.Engage(password);
}

EFI_CONSOLE_CONTROL_PROTOCOL protocol{GetMode, SetMode, LockStdIn};

}  // namespace

EFI_STATUS InstallConsoleControl() {
  return uefi::IsInstalled(protocol.kGuid) ? EFI_SUCCESS : uefi::Publish(&protocol);
}

}  // namespace board
