// Events, timers and task-priority levels, tied to scope.
#pragma once

#include <initializer_list>
#include <utility>

#include "uefi/result.h"
#include "uefi/system_table.h"

namespace uefi {

/// A span of time in the timer services' unit of 100 ns.
struct Duration {
  uint64_t ticks = 0;
};
constexpr Duration Microseconds(uint64_t count) { return {count * 10}; }
constexpr Duration Milliseconds(uint64_t count) { return Microseconds(count * 1000); }
constexpr Duration Seconds(uint64_t count) { return Milliseconds(count * 1000); }

inline void Stall(Duration duration) { gBS->Stall(duration.ticks / Microseconds(1).ticks); }

/// Owns an event and closes it.
class Event {
 public:
  static Result<Event> Create(uint32_t type, EFI_TPL level = TPL_CALLBACK,
                              EFI_EVENT_NOTIFY notify = nullptr, void* context = nullptr);
  /// A timer to poll or wait for, signalled once after `delay`.
  static Result<Event> After(Duration delay);
  /// A timer that calls `notify` once it has been started.
  static Result<Event> Timer(EFI_EVENT_NOTIFY notify, void* context = nullptr,
                             EFI_TPL level = TPL_CALLBACK);
  /// Calls `notify` whenever the event group is signalled.
  static Result<Event> OnGroup(const EFI_GUID& group, EFI_EVENT_NOTIFY notify,
                               void* context = nullptr, EFI_TPL level = TPL_CALLBACK);
  /// Calls `notify` whenever an interface is installed under `protocol`.
  static Result<Event> OnProtocol(const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify,
                                  void* context = nullptr, EFI_TPL level = TPL_CALLBACK);

  Event() = default;
  Event(Event&& other) noexcept { *this = std::move(other); }
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  explicit operator bool() const { return event_ != nullptr; }
  EFI_EVENT get() const { return event_; }
  /// The search key of an OnProtocol event, for locating the new interfaces.
  void* registration() const { return registration_; }

  EFI_STATUS StartOnce(Duration delay) const {
    return gBS->SetTimer(event_, TimerRelative, delay.ticks);
  }
  EFI_STATUS StartPeriodic(Duration period) const {
    return gBS->SetTimer(event_, TimerPeriodic, period.ticks);
  }
  EFI_STATUS Cancel() const { return gBS->SetTimer(event_, TimerCancel, 0); }
  EFI_STATUS Signal() const { return gBS->SignalEvent(event_); }
  /// Whether the event was signalled. Asking clears it.
  bool Check() const { return gBS->CheckEvent(event_) == EFI_SUCCESS; }

  void Close();
  /// Leaves the event open for the rest of the boot.
  EFI_EVENT release() { return std::exchange(event_, nullptr); }

 private:
  EFI_EVENT event_ = nullptr;
  void* registration_ = nullptr;
};

/// Waits until one of the events is signalled and gives its position.
Result<size_t> WaitForAny(std::initializer_list<EFI_EVENT> events);

EFI_STATUS SignalEventGroup(const EFI_GUID& group);

EFI_TPL CurrentTpl();

/// Runs a scope at a higher task-priority level.
class RaisedTpl {
 public:
  explicit RaisedTpl(EFI_TPL level) : previous_(gBS->RaiseTPL(level)) {}
  RaisedTpl(const RaisedTpl&) = delete;
  RaisedTpl& operator=(const RaisedTpl&) = delete;
  ~RaisedTpl() { gBS->RestoreTPL(previous_); }

 private:
  EFI_TPL previous_;
};

/// Runs a scope at TPL_APPLICATION, where waiting is allowed, whatever the caller's level is.
class ApplicationTpl {
 public:
  ApplicationTpl() : previous_(gBS->RaiseTPL(TPL_HIGH_LEVEL)) { gBS->RestoreTPL(TPL_APPLICATION); }
  ApplicationTpl(const ApplicationTpl&) = delete;
  ApplicationTpl& operator=(const ApplicationTpl&) = delete;
  ~ApplicationTpl() { gBS->RaiseTPL(previous_); }

 private:
  EFI_TPL previous_;
};

}  // namespace uefi
