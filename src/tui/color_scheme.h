#pragma once

#include "platform/color_scheme.h"

namespace tui {

/// The built-in colours: the member of `HOOK_COLOR_SCHEME`. The dialogs ask the hook.
void GetColorScheme(platform::ColorScheme& scheme);

}  // namespace tui
