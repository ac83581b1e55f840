#include "uefi/event.h"

namespace uefi {

Result<Event> Event::Create(uint32_t type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context) {
  Event event;
  const EFI_STATUS status = gBS->CreateEvent(type, level, notify, context, &event.event_);
  if (EFI_ERROR(status)) return Error{status};
  return event;
}

Result<Event> Event::After(Duration delay) {
  Result<Event> event = Create(EVT_TIMER);
  if (!event) return event;
  const EFI_STATUS status = event->StartOnce(delay);
  if (EFI_ERROR(status)) return Error{status};
  return event;
}

Result<Event> Event::Timer(EFI_EVENT_NOTIFY notify, void* context, EFI_TPL level) {
  return Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, level, notify, context);
}

Result<Event> Event::OnGroup(const EFI_GUID& group, EFI_EVENT_NOTIFY notify, void* context,
                             EFI_TPL level) {
  Event event;
  const EFI_STATUS status =
      gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, level, notify, context, &group, &event.event_);
  if (EFI_ERROR(status)) return Error{status};
  return event;
}

Result<Event> Event::OnProtocol(const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify, void* context,
                                EFI_TPL level) {
  Result<Event> event = Create(EVT_NOTIFY_SIGNAL, level, notify, context);
  if (!event) return event;
  const EFI_STATUS status =
      gBS->RegisterProtocolNotify(&protocol, event->event_, &event->registration_);
  if (EFI_ERROR(status)) return Error{status};
  return event;
}

Event& Event::operator=(Event&& other) noexcept {
  if (this == &other) return *this;
  Close();
  event_ = other.release();
  registration_ = other.registration_;
  return *this;
}

void Event::Close() {
  if (event_ != nullptr) gBS->CloseEvent(release());
}

Result<size_t> WaitForAny(std::initializer_list<EFI_EVENT> events) {
  size_t index = 0;
  const EFI_STATUS status = gBS->WaitForEvent(events.size(), events.begin(), &index);
  if (EFI_ERROR(status)) return Error{status};
  return index;
}

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
  const Result<Event> member = Event::OnGroup(group, [](EFI_EVENT, void*) {});
  return member ? member->Signal() : member.status();
}

EFI_TPL CurrentTpl() {
  const EFI_TPL level = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(level);
  return level;
}

}  // namespace uefi
