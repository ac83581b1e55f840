#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gui {
class PageNode;
}

namespace update {

struct Choice {
  uint16_t caption;
  uint16_t icon;  ///< A picture of 48 x 48.
  /// Runs with the dialog still open; whatever it shows or returns to closes it.
  std::function<void()> confirm;
};

/// Shows a dialog with a row of tiles and returns. The first press of a tile marks it; a second
/// press, or "Next", confirms it. Esc closes the dialog, and so does "Cancel" if it has one.
void ShowChoiceDialog(uint16_t title, uint16_t prompt, std::vector<Choice> choices,
                      bool has_cancel = false);

/// Keeps setup's function keys, F12 excepted, from a page or dialog of the update. They would act
/// on settings that are out of sight or, after a boot for an update, not even loaded.
void IgnoreFunctionKeys(gui::PageNode& root);

}  // namespace update
