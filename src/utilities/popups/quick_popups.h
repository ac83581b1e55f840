// The keys of the small popups. gui/pages/tools.h declares what the buttons in the header open.
#pragma once

namespace utilities {

/// F4: the lighting popup, on a page that has its button.
void OnLedKey();

/// F8: the boot menu, on the dashboard of a board that allows it.
void OnBootMenuKey();

}  // namespace utilities
