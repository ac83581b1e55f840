#pragma once

#include <optional>
#include <string>

namespace gui {

/// Asks for one line of text, starting from `initial`. Nothing when the user cancels.
std::optional<std::u16string> ShowNoticeDialog(const std::u16string& title,
                                               const std::u16string& message,
                                               const std::u16string& initial, size_t max_length);

}  // namespace gui
