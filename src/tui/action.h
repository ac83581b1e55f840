#pragma once

#include <cstdint>

#include "platform/extended_key_code.h"
#include "uefi/event.h"

namespace tui {

struct TuiInputEvent {
  enum class Kind { Key, Tick };

  Kind kind;
  platform::KeyRecord key = {};

  bool IsKey() const { return kind == Kind::Key; }
};

/// The key protocol of the console input; null when it has none.
platform::ExtendedKeyCodeProtocol* ConsoleKeyboard();

/// Reads one key and drops those typed ahead of it.
uefi::Result<platform::KeyRecord> ReadOneKey(platform::ExtendedKeyCodeProtocol& keyboard);

/// The same after waiting at most 50 ms for it.
uefi::Result<platform::KeyRecord> ReadKeyWithTimeout();

/// The input of a modal dialog: keys, and a tick every 100 ms at which it draws itself again.
class TuiAction {
 public:
  TuiAction();

  /// Waits for the next event.
  TuiInputEvent GetAction();

 private:
  uefi::Event ticker_;
};

}  // namespace tui
