#include "post/board_hooks/notifications.h"

#include "platform/board_services.h"
#include "platform/boot_manager.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_input.h"

namespace post {
namespace {

bool keyboard_announced = false;
uefi::Event keyboard_arrival;

}  // namespace

void PostKeyPollExtension(EFI_EVENT, void*) {
  if (auto* extension = uefi::Locate<platform::PostKeyPollExtensionProtocol>())
    extension->Poll(extension, 0);
}

void PreBootNotify() {
  if (const auto* listener = uefi::Locate<platform::BootTransitionProtocol>())
    listener->BeforeBoot();
}

void BootReturnNotify() {
  if (const auto* listener = uefi::Locate<platform::BootTransitionProtocol>())
    listener->AfterBoot();
}

void SignalConInReady() {
  if (keyboard_announced) return;
  if (gST->ConIn) {
    keyboard_announced = true;
    keyboard_arrival.Close();
    uefi::SignalEventGroup(platform::ConInReadyGroup);
  } else if (!keyboard_arrival) {
    const EFI_EVENT_NOTIFY try_again = [](EFI_EVENT, void*) { SignalConInReady(); };
    keyboard_arrival =
        uefi::Event::OnProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, try_again).value_or({});
  }
}

EFI_STATUS IncrementUpdateCount() {
  return platform::kSetUpdateCount.WriteAs(
      platform::kSetUpdateCount.ReadAs<uint32_t>().value_or(0) + 1);
}

}  // namespace post
