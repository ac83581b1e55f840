#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "gui/widgets/control_event.h"

namespace gui {

/// What list boxes and edit boxes need of the pages above them. The page layer fills in
/// `page_services` when setup starts.
struct PageServices {
  /// Hears of every row that is chosen in a list box. While a modal dialog waits for that choice it
  /// ends the dialog's loop and returns true; the list's own callback is then not called.
  std::function<bool(size_t index)> take_list_choice;
  /// Shows a message box with two of the driver's strings and one OK button, then shows the current
  /// page again with the focus on `focus`.
  std::function<void(uint16_t title_id, uint16_t text_id, ActionData* focus)> show_error;
  /// Whether Enter in this password field reports the whole text. Others report only their keys.
  std::function<bool(const ActionData* data)> wants_password_text;
};

inline PageServices page_services;

}  // namespace gui
