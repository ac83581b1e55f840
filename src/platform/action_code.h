#pragma once

#include <cstdint>

namespace platform {

/// What a key means to a dialog or a widget. Board code may change the mapping through
/// `HOOK_KEY_TO_ACTION`.
enum class ActionCode : uint8_t {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  PageUp = 5,
  PageDown = 6,
  Next = 7,      ///< Tab.
  Previous = 8,  ///< Shift+Tab.
  Enter = 9,
  Plus = 10,
  Minus = 11,
  Backspace = 12,
  Escape = 13,
  Letter = 14,  ///< Any letter but the two below.
  Digit = 15,
  LowerK = 16,
  LowerM = 17,
  Home = 18,
  End = 19,
  Space = 24,
};

}  // namespace platform
