#pragma once

#include <cstdint>
#include <functional>

#include "gui/widgets/control_event.h"

namespace gui {

/// What edit boxes need of the pages above them. The page layer fills in
/// `page_services` when setup starts.
struct PageServices {
  /// Shows a message box with two of the driver's strings and one OK button, and waits for it.
  std::function<void(uint16_t title_id, uint16_t text_id)> show_error;
  /// Whether Enter in this password field reports the whole text. Others report only their keys.
  std::function<bool(const ActionData* data)> wants_password_text;
};

inline PageServices page_services;

}  // namespace gui
