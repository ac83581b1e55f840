#include "post/screen/console.h"

#include <algorithm>
#include <optional>

#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/post_context.h"
#include "platform/pointer_device.h"
#include "post/flow/hot_keys.h"
#include "post/screen/bgrt.h"
#include "post/screen/logo.h"
#include "post/screen/message_area.h"
#include "post/screen/progress_bar.h"
#include "post/screen/quiet_boot.h"
#include "tui/screen.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_input.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/table_crc.h"

namespace post {
namespace {

using engine::post_context;
using platform::PostState;
using tui::ScreenColumns;
using tui::ScreenRows;

constexpr EFI_GUID kConsoleProtocols[] = {
    EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid,
    EFI_CONSOLE_CONTROL_PROTOCOL::kGuid,
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid,
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid,
};

/// A protocol that the driver waits for, and the bit that its arrival sets.
struct ConsoleNotifyRecord {
  EFI_GUID protocol;
  uint32_t bit;
};

/// The four consoles, which the set-up waits for, and the pointer, which setup needs.
constexpr ConsoleNotifyRecord kConsoleRecords[] = {
    {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, kGraphicsOutputArrived},
    {EFI_CONSOLE_CONTROL_PROTOCOL::kGuid, kConsoleControlArrived},
    {EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kTextInputArrived},
    {EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kTextOutputArrived},
    {platform::PointerDeviceProtocol::kGuid, kPointerDeviceArrived},
};

constinit uint32_t arrival_bits = 0;

/// Set by a set-up that had all consoles. One that had to do without is repeated.
constinit bool console_set_up = false;

struct TextSize {
  size_t columns = 0;
  size_t rows = 0;
};

bool HaveConsolesArrived() {
  return FindGraphicsOutput() && gST->ConIn &&
         std::all_of(std::begin(kConsoleProtocols), std::end(kConsoleProtocols), uefi::IsInstalled);
}

/// Some platforms keep both consoles on one handle and name only the output's.
void ProvideConsoleInHandle() {
  if (!gST->ConIn || gST->ConsoleInHandle) return;
  gST->ConsoleInHandle = gST->ConsoleOutHandle;
  uefi::UpdateSystemTableCrc();
}

/// A graphics output counts only with a device path, and a text input only in the system table.
bool HasArrived(const ConsoleNotifyRecord& record) {
  if (record.bit == kGraphicsOutputArrived) return FindGraphicsOutput() != nullptr;
  if (record.bit == kTextInputArrived && !gST->ConIn) return false;
  return uefi::IsInstalled(record.protocol);
}

void OnConsoleArrival(EFI_EVENT, void* context) {
  const auto& record = *static_cast<const ConsoleNotifyRecord*>(context);
  FindGraphicsOutput();
  if (post_context.PostState >= PostState::EnteringSetup) return;
  if (HasArrived(record)) arrival_bits |= record.bit;
  if (console_set_up) return;
  ProvideConsoleInHandle();
  if (!HaveConsolesArrived()) return;
  InitPostConsole();
  LoadBootHotKeys();
  // A running POST polls by itself, and the timer would go on to take a boot loader's keys.
  if (post_context.RunDepth > 0) ClosePostKeyPollEvent();
}

/// The size of the console's mode; the fallback size when that cannot be read.
TextSize ConsoleSize() {
  TextSize size;
  const EFI_STATUS status =
      gST->ConOut->QueryMode(gST->ConOut, gST->ConOut->Mode->Mode, &size.columns, &size.rows);
  if (EFI_ERROR(status) || size.columns < tui::kFallbackColumns || size.rows == 0) {
    return {tui::kFallbackColumns, tui::kFallbackRows};
  }
  return size;
}

/// The screen shrinks to a smaller console. A larger console is switched to the screen's size,
/// unless that would disturb the logo.
void MatchScreenAndConsole(bool may_change_mode) {
  const TextSize console = ConsoleSize();
  const size_t old_columns = ScreenColumns;
  if (may_change_mode && console.columns > ScreenColumns && console.rows > ScreenRows) {
    tui::SetTextModeForScreen();
  }
  ScreenColumns = std::min(ScreenColumns, console.columns);
  ScreenRows = std::min(ScreenRows, console.rows);
  ReflowPostArea(ScreenColumns, old_columns);
}

/// Draws the small logo in the corner of the centred text area; returns the rows that it takes.
size_t DrawLogoAboveMessages() {
  const std::optional<PixelSize> screen = GetGopModeSize();
  if (!screen) return 0;
  const auto margin = [](size_t total, size_t text) { return (total - std::min(total, text)) / 2; };
  const size_t height = ShowTextScreenLogo(margin(screen->width, ScreenColumns * kTextCell.width),
                                           margin(screen->height, ScreenRows * kTextCell.height));
  return (height + kTextCell.height - 1) / kTextCell.height;
}

void SetConsoleMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (auto* control = ConsoleControl()) control->SetMode(control, mode);
}

}  // namespace

uint32_t ConsoleArrivalBits() { return arrival_bits; }

EFI_STATUS RegisterConsoleNotifications() {
  for (const ConsoleNotifyRecord& record : kConsoleRecords) {
    // The records are constant; the notification only reads them.
    auto arrival = uefi::Event::OnProtocol(record.protocol, OnConsoleArrival,
                                           const_cast<ConsoleNotifyRecord*>(&record));
    if (!arrival && record.bit == kGraphicsOutputArrived) return arrival.status();
    // Signalled at once, for the consoles that were there before this driver.
    if (arrival) gBS->SignalEvent(arrival->release());
  }
  return EFI_SUCCESS;
}

void InitPostConsole() {
  if (console_set_up) return;
  console_set_up = HaveConsolesArrived();
  engine::LoadLanguageList();
  post_context.QuietBoot = ReadQuietBootSetting() != QuietBootSetting::TextScreen;
  if (gST->ConOut) MatchScreenAndConsole(!post_context.QuietBoot);
  engine::PostSecurityHook();

  if (Gop && post_context.QuietBoot) {
    post_context.PostState = PostState::LogoScreen;
    SwitchConsoleToGraphics();
    engine::InvokeHook(engine::HOOK_POST_LOGO_SCREEN, ShowPostLogoScreen);
    RevealProgressBar();
  }
  if (gST->ConOut) {
    if (!Gop || !post_context.QuietBoot) ReplaceLogoWithTextScreen();
    engine::InvokeHook(engine::HOOK_POST_CONSOLE_READY);
  }
  StartPostKeyPollTimer();
}

EFI_CONSOLE_CONTROL_PROTOCOL* ConsoleControl() {
  return uefi::Locate<EFI_CONSOLE_CONTROL_PROTOCOL>();
}

void SwitchConsoleToText() { SetConsoleMode(EfiConsoleControlScreenText); }
void SwitchConsoleToGraphics() { SetConsoleMode(EfiConsoleControlScreenGraphics); }

void DrawPostTextScreen() {
  if (!gST->ConOut) return;
  const bool post_is_over = post_context.PostState >= PostState::BootMenu;
  if (!post_is_over) post_context.PostState = PostState::TextScreen;
  SwitchConsoleToText();
  MatchScreenAndConsole(true);
  tui::ClearConsole();
  if (post_is_over) {
    ClearBootLogoDisplayed();
    return;
  }
  PlacePostArea(DrawLogoAboveMessages());
  engine::InvokeHook(engine::HOOK_POST_SCREEN_DRAWN);
}

void ReplaceLogoWithTextScreen() {
  tui::ClearGraphicsScreen();
  ClearBootLogoDisplayed();
  DrawPostTextScreen();
}

}  // namespace post
