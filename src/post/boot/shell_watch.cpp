#include "post/boot/shell_watch.h"

#include "post/screen/bgrt.h"
#include "tui/screen.h"
#include "uefi/event.h"
#include "uefi/protocol/simple_text_output.h"

namespace post {
namespace {

constexpr EFI_GUID EfiShellEnvironmentProtocol = "47C7B223-C42A-11D2-8E57-00A0C969723B"_guid;
constexpr EFI_GUID EfiShellProtocol = "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid;
constexpr size_t kShellTextMode = 3;

uefi::Event old_shell_arrival;
uefi::Event shell_arrival;

void OnShellStart(EFI_EVENT, void*) {
  StopWatchingShell();
  ClearBootLogoDisplayed();
  tui::ClearGraphicsScreen();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
  }
}

}  // namespace

void WatchShellStart() {
  old_shell_arrival =
      uefi::Event::OnProtocol(EfiShellEnvironmentProtocol, OnShellStart).value_or({});
  shell_arrival = uefi::Event::OnProtocol(EfiShellProtocol, OnShellStart).value_or({});
}

void StopWatchingShell() {
  old_shell_arrival.Close();
  shell_arrival.Close();
}

}  // namespace post
