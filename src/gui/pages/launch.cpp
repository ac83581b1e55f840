#include "gui/pages/launch.h"

#include "gui/core/mouse_pointer.h"
#include "gui/core/screen.h"
#include "gui/core/screen_snapshot.h"
#include "platform/pointer_device.h"
#include "post/screen/graphics.h"
#include "uefi/handle.h"

namespace gui {

EFI_STATUS LaunchFromSetup(const std::function<EFI_STATUS()>& launch) {
  using platform::PointerDeviceProtocol;
  CScreenSnapshot& screen = CScreenSnapshot::Instance();
  const post::PixelSize resolution{static_cast<size_t>(screen.GetWidth()),
                                   static_cast<size_t>(screen.GetHeight())};
  screen.Save();

  platform::MousePointerProtocol* keypad = GetMousePointer();
  const bool keypad_was_shown = keypad && keypad->active;
  if (keypad_was_shown) keypad->Hide(keypad);
  auto* pointer = uefi::Locate<PointerDeviceProtocol>();
  if (pointer) {
    pointer->Hide(pointer);
    pointer->Stop(pointer);
  }

  const EFI_STATUS status = launch();

  if (pointer) {
    pointer->SetMode(pointer, PointerDeviceProtocol::kSetupMode);
    pointer->Show(pointer);
  }
  if (keypad_was_shown) ShowMousePointer();
  post::SetClosestGraphicsMode(resolution);
  screen.Restore();
  return status;
}

}  // namespace gui
