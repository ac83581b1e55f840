// The keys of the small popups. gui/pages/tools.h declares what the buttons in the header open.
#pragma once

#include <cstddef>

namespace utilities {

/// Makes the language at `index` of the engine's list the setup's language, and shows every text in
/// it at once.
void LanguageListEvent(size_t index);

/// F4: the lighting popup, on a page that has its button.
void OnLedKey();

/// F8: the boot menu, on the dashboard of a board that allows it.
void OnBootMenuKey();

}  // namespace utilities
