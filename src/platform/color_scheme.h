#pragma once

#include <array>
#include <cstdint>

namespace platform {

/// The text attributes that `HOOK_COLOR_SCHEME` hands to the text dialogs. A foreground sits in
/// the low nibble and a background in the high one.
struct ColorScheme {
  uint8_t memo_background;
  uint8_t memo_foreground;
  std::array<uint8_t, 11> page_colors;  ///< No dialog uses these.
  uint8_t popup_foreground;
  uint8_t popup_background;
};

}  // namespace platform
