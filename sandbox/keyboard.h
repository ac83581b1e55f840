#pragma once

#include <string_view>

#include "uefi/protocol/simple_text_input_ex.h"

namespace sandbox {

/// A key, given by its scan code (`SCAN_F10`) or its character (`u'\r'`).
struct Key {
  Key(uint16_t scan_code, uint32_t shift = 0) : data{{scan_code, 0}, State(shift)} {}
  Key(char16_t character, uint32_t shift = 0) : data{{SCAN_NULL, character}, State(shift)} {}

  static EFI_KEY_STATE State(uint32_t shift) {
    return {EFI_SHIFT_STATE_VALID | shift, EFI_TOGGLE_STATE_VALID};
  }

  EFI_KEY_DATA data;
};

/// Installs both text-input protocols and makes them the system table's console input.
void ConnectKeyboard();

/// Puts a key into the keyboard's buffer.
void QueueKey(Key key);
size_t QueuedKeys();

/// Presses a key as a person would: the run goes on until the firmware has read it and has had a
/// moment to react.
void Press(Key key);
void Type(std::u16string_view text);

}  // namespace sandbox
