#pragma once

#include <cstdint>

namespace post {

/// How long POST waits for a hot key.
struct PostTimeout {
  static constexpr uint16_t kForever = 0xFFFF;

  uint16_t tenths;  ///< Of a second.
};

/// The user's setting. One that cannot be read is repaired to ten seconds.
PostTimeout ReadPostTimeout();

/// Polls the hot keys until something is requested or the time is up.
void WaitForHotKeys(PostTimeout timeout);

/// A fast boot has no wait, but gives a key that is already down a second to come through.
void ProbeKeyboardController();

}  // namespace post
