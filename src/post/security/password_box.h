#pragma once

// The text box in which POST asks for a password. It polls the keyboard, so it also works in a
// notification, and the board's `PostUiOverrideProtocol` replaces each of its pieces.

#include <cstddef>
#include <cstdint>

#include "platform/extended_key_code.h"
#include "post/security/typed_password.h"

namespace post {

/// The row of the box that takes the password and shows the errors.
struct PasswordLine {
  size_t column = 0;
  size_t row = 0;
  size_t width = 0;
};

/// Opens a box around a line of that width. The strings here are the driver's own.
PasswordLine DrawPasswordPrompt(uint16_t title_id, size_t width);

/// Writes a string into the box, `row_offset` rows below the line.
void DrawPasswordLabel(const PasswordLine& line, ptrdiff_t row_offset, uint16_t text_id);

enum class WaitForEnter : bool { No, Yes };

void ShowPasswordError(const PasswordLine& line, uint16_t text_id, WaitForEnter wait);

/// `EFI_ABORTED`, and an empty password, for Escape. The override may also give `EFI_TIMEOUT`.
EFI_STATUS ReadPasswordField(TypedPassword& password, size_t max_length, const PasswordLine& line);

/// Waits for a key at any task-priority level.
platform::KeyRecord PollForKey();

/// Lets POST take its hot keys, and drops whatever else was typed before a prompt.
void DrainKeysBeforePrompt();

}  // namespace post
