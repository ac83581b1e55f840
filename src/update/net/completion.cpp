#include "update/net/completion.h"

#include "update/net/traced.h"

namespace net {

EFI_STATUS WaitUntil(const std::function<bool()>& done, uefi::Duration limit,
                     const std::function<void()>& step) {
  if (done()) return EFI_SUCCESS;
  const auto timer = uefi::Event::After(limit);
  if (!timer) return Traced("Create Time Event fail = %r", timer.status());
  while (!done()) {
    if (timer->Check()) return EFI_TIMEOUT;
    step();
  }
  return EFI_SUCCESS;
}

void Pause() { uefi::Stall(uefi::Milliseconds(5)); }

EFI_STATUS Completion::Create() {
  const auto set_flag = [](EFI_EVENT, void* self) { static_cast<Completion*>(self)->done_ = true; };
  auto event = uefi::Event::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, set_flag, this);
  if (!event) return event.status();
  event_ = *std::move(event);
  return EFI_SUCCESS;
}

}  // namespace net
