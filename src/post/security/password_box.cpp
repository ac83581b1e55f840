#include "post/security/password_box.h"

#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "post/screen/bgrt.h"
#include "post/ui_override.h"
#include "tui/drawing.h"
#include "tui/screen.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/console_control.h"
#include "uefi/protocol/simple_text_input.h"
#include "uefi/protocol/simple_text_output.h"

namespace post {
namespace {

constexpr uefi::Duration kPollInterval = uefi::Milliseconds(2);
constexpr uint8_t kBoxColors = tui::kWhiteOnBlue;
constexpr uint8_t kFieldColors = tui::kBlueOnGrey;

std::optional<platform::KeyRecord> ReadKey() {
  platform::KeyRecord key;
  if (auto* keys = uefi::ProtocolOn<platform::ExtendedKeyCodeProtocol>(gST->ConsoleInHandle)) {
    return EFI_ERROR(keys->Poll(key)) ? std::nullopt : std::optional(key);
  }
  EFI_INPUT_KEY plain{};
  if (!gST->ConIn || EFI_ERROR(gST->ConIn->ReadKeyStroke(gST->ConIn, &plain))) return std::nullopt;
  key.ScanCode = plain.ScanCode;
  key.UnicodeChar = plain.UnicodeChar;
  return key;
}

void ResetKeyboard() {
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
}

void ShowCursor(bool visible) {
  if (gST->ConOut) gST->ConOut->EnableCursor(gST->ConOut, visible);
}

void FlushRows(size_t first, size_t last) {
  tui::MarkDirtyRows(first, last);
  tui::FlushScreenBuffer();
}

bool ConsoleHasScreenSize() {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  size_t columns = 0;
  size_t rows = 0;
  if (!console || EFI_ERROR(console->QueryMode(console, console->Mode->Mode, &columns, &rows))) {
    tui::ScreenRows = tui::kFallbackRows;
    tui::ScreenColumns = tui::kFallbackColumns;
    return true;
  }
  return columns == tui::ScreenColumns && rows == tui::ScreenRows;
}

void TakeOverScreen() {
  if (auto* control = uefi::Locate<EFI_CONSOLE_CONTROL_PROTOCOL>()) {
    control->SetMode(control, EfiConsoleControlScreenText);
  }
  if (!ConsoleHasScreenSize()) tui::SetTextModeForScreen();
  tui::ClearGraphicsScreen();
  ClearBootLogoDisplayed();
  tui::FlushScreenBuffer();
  tui::InvalidateShadow();
}

void DrawLine(const PasswordLine& line, size_t row, std::u16string_view text) {
  tui::ClearScreenRect(line.column, row, line.width, 1, kBoxColors);
  tui::DrawString(line.column, row, text, kBoxColors);
  FlushRows(row, row);
}

void DrawField(const PasswordLine& line, size_t length, size_t max_length) {
  tui::ClearScreenRect(line.column, line.row, max_length, 1, kFieldColors);
  tui::DrawString(line.column, line.row, std::u16string(length, u'*'), kFieldColors);
  FlushRows(line.row, line.row);
  if (gST->ConOut) {
    gST->ConOut->SetCursorPosition(gST->ConOut, line.column + std::min(length, max_length - 1),
                                   line.row);
  }
}

/// Edits `field` until Enter or Escape, and says whether it was Enter.
bool EditField(std::span<char16_t> field, const PasswordLine& line) {
  for (size_t length = 0;;) {
    DrawField(line, length, field.size());
    ShowCursor(true);
    const platform::KeyRecord key = PollForKey();
    if (key.UnicodeChar == CHAR_CARRIAGE_RETURN) return true;
    if (key.UnicodeChar == CHAR_NULL && key.ScanCode == SCAN_ESC) return false;

    if (key.UnicodeChar == CHAR_BACKSPACE) {
      if (length > 0) field[--length] = 0;
    } else if (key.UnicodeChar >= u' ' && key.UnicodeChar <= u'~') {
      if (length < field.size()) field[length++] = key.UnicodeChar;
    } else if (key.UnicodeChar == CHAR_NULL && key.ScanCode == SCAN_NULL) {
      engine::InvokeHook(engine::HOOK_INPUT_REJECTED);
    }
  }
}

}  // namespace

platform::KeyRecord PollForKey() {
  while (true) {
    if (const std::optional<platform::KeyRecord> key = ReadKey()) return *key;
    uefi::Stall(kPollInterval);
  }
}

void DrainKeysBeforePrompt() {
  engine::PostKeyPollHook();
  ResetKeyboard();
}

PasswordLine DrawPasswordPrompt(uint16_t title_id, size_t width) {
  PasswordLine line{.width = width};
  if (platform::PostUiOverrideProtocol* ui = PublishEngineData()) {
    ui->DrawPasswordPrompt(title_id, width, &line.column, &line.row);
    return line;
  }
  TakeOverScreen();

  // A frame and a blank on either side of the line, and one more blank around the title.
  constexpr size_t kLineMargins = 4;
  constexpr size_t kTitleMargins = 6;
  constexpr size_t kRowsBelowTitle = 4;
  const std::u16string title = engine::OwnText(title_id);
  const size_t widest = tui::ScreenColumns - 2;
  const size_t wanted =
      std::max(width + kLineMargins, engine::GetStringCells(title) + kTitleMargins);
  const size_t title_rows = (wanted + widest - 1) / widest;
  const size_t box_width = std::min(wanted, widest);
  const size_t box_height = title_rows + kRowsBelowTitle;
  const size_t top = (tui::ScreenRows - 1 - kRowsBelowTitle) / 2;
  const size_t left = (widest - box_width) / 2;

  tui::ClearScreenRect(left, top, box_width, box_height, kBoxColors);
  tui::DrawBox(left, top, box_width, box_height);
  tui::DrawWrappedText(left + 2, top, box_width - 3, title_rows, title, kBoxColors);
  FlushRows(top, top + box_height - 1);
  return {left + 2, top + title_rows + 1, std::min(width, box_width - kLineMargins)};
}

void DrawPasswordLabel(const PasswordLine& line, ptrdiff_t row_offset, uint16_t text_id) {
  DrawLine(line, line.row + row_offset, engine::OwnText(text_id));
}

void ShowPasswordError(const PasswordLine& line, uint16_t text_id, WaitForEnter wait) {
  if (platform::PostUiOverrideProtocol* ui = PublishEngineData()) {
    ui->ShowPasswordError(line.width, text_id, line.column, line.row, wait == WaitForEnter::Yes);
    return;
  }
  DrawLine(line, line.row, engine::OwnText(text_id));
  if (wait == WaitForEnter::No) return;
  while (PollForKey().UnicodeChar != CHAR_CARRIAGE_RETURN) continue;
  DrawLine(line, line.row, u"");
}

EFI_STATUS ReadPasswordField(TypedPassword& password, size_t max_length, const PasswordLine& line) {
  password.Clear();
  const std::span<char16_t> field = password.characters().first(max_length);
  if (platform::PostUiOverrideProtocol* ui = PublishEngineData()) {
    return ui->ReadPasswordField(field.data(), field.size(), line.column, line.row, nullptr);
  }

  const bool entered = EditField(field, line);
  ShowCursor(false);
  ResetKeyboard();
  if (!entered) password.Clear();
  return entered ? EFI_SUCCESS : EFI_ABORTED;
}

}  // namespace post
