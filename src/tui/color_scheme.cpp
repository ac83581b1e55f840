#include "tui/color_scheme.h"

namespace tui {

void GetColorScheme(platform::ColorScheme& scheme) {
  scheme = {
      .memo_background = 0x70,
      .memo_foreground = 0x08,
      .page_colors = {0x70, 0x01, 0x70, 0x0F, 0x70, 0x01, 0x70, 0x0F, 0x01, 0x10, 0x0F},
      .popup_foreground = 0x0F,
      .popup_background = 0x10,
  };
}

}  // namespace tui
