#pragma once

#include <optional>
#include <string>

namespace gui {

/// Asks for one line of text, starting from `initial`. Nothing when the user cancels.
std::optional<std::u16string> ShowNoticeDialog(const std::u16string& title,
                                               const std::u16string& message,
                                               const std::u16string& initial, size_t max_length);

/// The buttons of the dialog that runs now: "Ok" commits the text as Enter in the field does,
/// which closes the dialog; "Cancel" closes it and leaves the caller's text as it was. Neither does
/// anything while no notice dialog runs.
void OnNoticeOk();
void OnNoticeClose();

}  // namespace gui
