#pragma once

#include <cstdint>

#include "platform/extended_key_code.h"
#include "uefi/event.h"

namespace tui {

struct TuiInputEvent {
  enum class Kind { None, Key, Tick };

  Kind kind = Kind::None;
  platform::KeyRecord key = {};
  /// Of a tick: the 100 ms ticks since the last tick event.
  uint32_t ticks = 0;

  bool IsKey() const { return kind == Kind::Key; }
};

/// The key protocol of the console input; null when it has none.
platform::ExtendedKeyCodeProtocol* ConsoleKeyboard();

/// Reads one key and drops those typed ahead of it.
uefi::Result<platform::KeyRecord> ReadOneKey(platform::ExtendedKeyCodeProtocol& keyboard);

/// The same after waiting at most 50 ms for it.
uefi::Result<platform::KeyRecord> ReadKeyWithTimeout();

/// The input of a modal dialog: keys, and ticks every 100 ms at which it draws itself again.
///
///     for (TuiAction action; !done;) {
///       if (action.HasPendingEvent()) action.ClearAction();
///       dialog.Draw();
///       if (EFI_ERROR(action.GetAction())) continue;
///       dialog.HandleAction(action.event());
///       FlushScreenBuffer();
///     }
class TuiAction {
 public:
  TuiAction();
  TuiAction(const TuiAction&) = delete;
  TuiAction& operator=(const TuiAction&) = delete;

  /// Makes an event pending, unless one still is: the ticks counted since the last tick event,
  /// or else a key within 50 ms. EFI_UNSUPPORTED when there is neither.
  EFI_STATUS GetAction();
  /// Consumes the pending event.
  void ClearAction() { event_ = {}; }

  bool HasPendingEvent() const { return event_.kind != TuiInputEvent::Kind::None; }
  const TuiInputEvent& event() const { return event_; }

 private:
  static void CountTick(EFI_EVENT, void* context);

  TuiInputEvent event_;
  /// Written at TPL_CALLBACK by the timer; a tick between reading and clearing it is lost.
  volatile uint32_t ticks_ = 0;
  uefi::Event ticker_;
};

}  // namespace tui
