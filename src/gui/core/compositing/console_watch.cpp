#include "gui/core/compositing/console_watch.h"

#include "gui/core/screen.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

using Console = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

struct Watch {
  Console* console = nullptr;
  Console originals{};
};

Watch watch;

void CompositeWholeScreen() {
  CScreen& screen = CScreen::Instance();
  screen.AddDirtyRect(screen.GetRect());
}

template <auto kService>
struct Watched;

template <typename... Arguments, EFI_STATUS (*Console::*kService)(Console*, Arguments...)>
struct Watched<kService> {
  static EFI_STATUS Call(Console* self, Arguments... arguments) {
    const EFI_STATUS status = (watch.originals.*kService)(self, arguments...);
    CompositeWholeScreen();
    return status;
  }
};

template <auto kService>
void RestoreService(Console& console, const Console& originals) {
  // A service that someone replaced after us stays theirs.
  if (console.*kService == Watched<kService>::Call) console.*kService = originals.*kService;
}

template <auto... kServices>
struct Services {
  static void Watch(Console& console) { ((console.*kServices = Watched<kServices>::Call), ...); }
  static void Restore(Console& console, const Console& originals) {
    (RestoreService<kServices>(console, originals), ...);
  }
};

// The cursor is drawn too, so moving or hiding it paints.
using PaintingServices =
    Services<&Console::Reset, &Console::OutputString, &Console::SetMode, &Console::ClearScreen,
             &Console::SetCursorPosition, &Console::EnableCursor>;

}  // namespace

void WatchConsoleOutput() {
  StopWatchingConsoleOutput();
  if (!gST->ConOut) return;
  watch = {.console = gST->ConOut, .originals = *gST->ConOut};
  PaintingServices::Watch(*watch.console);
}

void StopWatchingConsoleOutput() {
  if (!watch.console) return;
  PaintingServices::Restore(*watch.console, watch.originals);
  watch = {};
}

}  // namespace gui
