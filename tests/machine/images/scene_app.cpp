// Shows the test scene of the graphical core until the machine is switched off.

#include "board/log.h"
#include "gui/core/clock.h"
#include "gui/core/desktop.h"
#include "gui/core/input_manager.h"
#include "gui/core/pointer_device_source.h"
#include "gui/core/text/font_table.h"
#include "tests/machine/images/main.h"
#include "tests/support/test_scene.h"
#include "uefi/handle.h"

namespace test {
namespace {

// Dispatches the draw and flush events itself instead of leaving them to the loop, so the time
// covers one whole painting and nothing else.
void LogPaintingTime(const char* what) {
  const uint64_t start = gui::NowMilliseconds();
  gui::CInputManager::Instance().DispatchEvent(gui::LoopEvent::Draw);
  gui::CInputManager::Instance().DispatchEvent(gui::LoopEvent::Flush);
  board::Log("%a took %d ms", what, gui::NowMilliseconds() - start);
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  gui::CDesktop& desktop = gui::CDesktop::Instance();
  const EFI_STATUS status = desktop.Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  // Everything below takes the size or the view from the desktop, so it must have opened first.
  if (EFI_ERROR(status)) return status;
  gui::LoadGuiFonts();
  // Stays in scope until the modal loop has returned, so the pointer works for as long as the
  // scene is shown.
  const gui::PointerDeviceSource pointer(*uefi::Locate<platform::PointerDeviceProtocol>(),
                                         desktop.GetWidth(), desktop.GetHeight());
  gui::Make<TestScene>(desktop.GetView());

  LogPaintingTime("the first painting");
  // Nothing has changed since the first painting, so this shows what a repeated one costs.
  LogPaintingTime("painting the same");
  // Gives up the surfaces kept by the view, so the third figure can be compared with the second to
  // see what they save.
  desktop.GetView()->ReleaseSurfaces();
  LogPaintingTime("painting afresh");
  board::Log("scene shown");
  gui::CInputManager::Instance().RunModalLoop();
  return EFI_SUCCESS;
}

}  // namespace test
