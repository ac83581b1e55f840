// Events, timers, task-priority levels and the virtual clock.

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "sandbox/clock.h"
#include "sandbox/services.h"

struct EfiEvent {
  uint32_t type;
  EFI_TPL level;
  EFI_EVENT_NOTIFY notify;
  void* context;
  std::optional<EFI_GUID> group;
  bool signalled = false;
  std::optional<uint64_t> due = {};
  uint64_t period = 0;
};

namespace sandbox {
namespace {

constexpr uefi::Duration kPollTime = uefi::Milliseconds(1);
/// What a periodic timer gets when it asks for a period of 0.
constexpr uefi::Duration kTimerTick = uefi::Milliseconds(10);

struct Events {
  std::vector<std::unique_ptr<EfiEvent>> all;
  std::deque<EFI_EVENT> to_notify;
  EFI_TPL level = TPL_APPLICATION;
  uint64_t now = 0;
};

bool IsOpen(EFI_EVENT event) {
  const auto& all = The<Events>().all;
  return std::any_of(all.begin(), all.end(), [&](const auto& open) { return open.get() == event; });
}

/// Calls the queued notifications above the current level, the most urgent first.
void Dispatch() {
  Events& events = The<Events>();
  const EFI_TPL level = events.level;
  while (!events.to_notify.empty()) {
    const auto next =
        std::max_element(events.to_notify.begin(), events.to_notify.end(),
                         [](EFI_EVENT a, EFI_EVENT b) { return a->level < b->level; });
    EFI_EVENT event = *next;
    if (event->level <= level) break;
    events.to_notify.erase(next);
    if (event->type & EVT_NOTIFY_SIGNAL) event->signalled = false;
    events.level = event->level;
    event->notify(event, event->context);
    events.level = level;
  }
}

void QueueNotification(EFI_EVENT event) {
  auto& queue = The<Events>().to_notify;
  if (std::find(queue.begin(), queue.end(), event) == queue.end()) queue.push_back(event);
}

void MarkSignalled(EFI_EVENT event) {
  event->signalled = true;
  if (event->type & EVT_NOTIFY_SIGNAL) QueueNotification(event);
}

EFI_TPL RaiseTpl(EFI_TPL level) {
  if (level < The<Events>().level) Fatal("RaiseTPL to a lower level");
  return std::exchange(The<Events>().level, level);
}

void RestoreTpl(EFI_TPL level) {
  if (level > The<Events>().level) Fatal("RestoreTPL to a higher level");
  The<Events>().level = level;
  Dispatch();
}

EFI_STATUS CreateEventEx(uint32_t type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context,
                         const EFI_GUID* group, EFI_EVENT* event) {
  const uint32_t notify_kind = type & (EVT_NOTIFY_WAIT | EVT_NOTIFY_SIGNAL);
  if (event == nullptr || notify_kind == (EVT_NOTIFY_WAIT | EVT_NOTIFY_SIGNAL))
    return EFI_INVALID_PARAMETER;
  if (notify_kind != 0 &&
      (notify == nullptr || level <= TPL_APPLICATION || level >= TPL_HIGH_LEVEL))
    return EFI_INVALID_PARAMETER;
  const auto member_of = group != nullptr ? std::optional(*group) : std::nullopt;
  *event =
      The<Events>().all.emplace_back(new EfiEvent{type, level, notify, context, member_of}).get();
  return EFI_SUCCESS;
}

EFI_STATUS CloseEvent(EFI_EVENT event) {
  if (event == nullptr) return EFI_INVALID_PARAMETER;
  if (!IsOpen(event)) Fatal("an event was closed twice");
  DropProtocolNotifications(event);
  std::erase(The<Events>().to_notify, event);
  std::erase_if(The<Events>().all, [&](const auto& open) { return open.get() == event; });
  return EFI_SUCCESS;
}

EFI_STATUS SignalEvent(EFI_EVENT event) {
  if (!IsOpen(event)) return EFI_INVALID_PARAMETER;
  for (const auto& other : The<Events>().all) {
    if (other.get() == event || (event->group && other->group == event->group))
      MarkSignalled(other.get());
  }
  Dispatch();
  return EFI_SUCCESS;
}

EFI_STATUS SetTimer(EFI_EVENT event, EFI_TIMER_DELAY type, uint64_t ticks) {
  if (!IsOpen(event) || !(event->type & EVT_TIMER)) return EFI_INVALID_PARAMETER;
  if (type == TimerPeriodic && ticks == 0) ticks = kTimerTick.ticks;
  event->due = type == TimerCancel ? std::nullopt : std::optional(The<Events>().now + ticks);
  event->period = type == TimerPeriodic ? ticks : 0;
  return EFI_SUCCESS;
}

EFI_STATUS TakeSignal(EFI_EVENT event) {
  if (!IsOpen(event) || (event->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  if (!event->signalled && (event->type & EVT_NOTIFY_WAIT)) {
    QueueNotification(event);
    Dispatch();
  }
  return std::exchange(event->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS CheckEvent(EFI_EVENT event) {
  const EFI_STATUS status = TakeSignal(event);
  if (status == EFI_NOT_READY) Idle();
  return status;
}

EFI_STATUS WaitForEvent(size_t count, const EFI_EVENT* events, size_t* index) {
  if (The<Events>().level != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (count == 0 || events == nullptr) return EFI_INVALID_PARAMETER;
  while (true) {
    for (size_t i = 0; i < count; ++i) {
      const EFI_STATUS status = TakeSignal(events[i]);
      if (status == EFI_NOT_READY) continue;
      if (index != nullptr) *index = i;
      return status;
    }
    Idle();
  }
}

EFI_STATUS Stall(size_t microseconds) {
  AdvanceClock(uefi::Microseconds(microseconds));
  ReachIdlePoint();
  return EFI_SUCCESS;
}

EFI_EVENT FirstTimerDueBy(uint64_t time) {
  EFI_EVENT first = nullptr;
  for (const auto& event : The<Events>().all) {
    if (event->due && *event->due <= time && (first == nullptr || *event->due < *first->due))
      first = event.get();
  }
  return first;
}

}  // namespace

void AddEventServices(EFI_BOOT_SERVICES& services) {
  services.RaiseTPL = RaiseTpl;
  services.RestoreTPL = RestoreTpl;
  services.CreateEventEx = CreateEventEx;
  services.CreateEvent = [](uint32_t type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context,
                            EFI_EVENT* event) {
    return CreateEventEx(type, level, notify, context, nullptr, event);
  };
  services.CloseEvent = CloseEvent;
  services.SignalEvent = SignalEvent;
  services.SetTimer = SetTimer;
  services.CheckEvent = CheckEvent;
  services.WaitForEvent = WaitForEvent;
  services.Stall = Stall;
}

void RequireTpl(EFI_TPL level, std::string_view service) {
  if (The<Events>().level > level)
    Fatal(std::string(service) + " was called at too high a priority level");
}

uefi::Duration Now() { return {The<Events>().now}; }

void AdvanceClock(uefi::Duration duration) {
  uint64_t& now = The<Events>().now;
  const uint64_t end = now + duration.ticks;
  while (EFI_EVENT timer = FirstTimerDueBy(end)) {
    now = std::max(now, *timer->due);
    timer->due = timer->period != 0 ? std::optional(now + timer->period) : std::nullopt;
    MarkSignalled(timer);
    Dispatch();
  }
  now = std::max(now, end);
}

void Idle() {
  AdvanceClock(kPollTime);
  ReachIdlePoint();
}

}  // namespace sandbox
