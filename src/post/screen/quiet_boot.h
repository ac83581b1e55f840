#pragma once

#include <cstdint>

namespace post {

/// What the user wants to see during POST. Any other value counts as `Logo`.
enum class QuietBootSetting : uint8_t {
  TextScreen = 0,
  Logo = 1,
  /// The logo in the monitor's own resolution, scaled and handed on to the operating system.
  NativeLogo = 2,
};

QuietBootSetting ReadQuietBootSetting();

}  // namespace post
