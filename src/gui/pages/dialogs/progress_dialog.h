#pragma once

#include <string>

#include "platform/message_spec.h"
#include "platform/post_manager.h"

namespace gui {

/// Opens, updates or closes the progress dialog, draws it and returns. The percentage is shown as
/// 99 at the most; from 100 on, a row of dots shows that the work goes on.
void ShowProgressDialog(platform::ProgressAction action, const std::u16string& title = {},
                        const std::u16string& text = {}, size_t percentage = 0);

/// Shows the message's title and text, and the driver's own string `percentage` (none for 0), in
/// the progress dialog that is open. Nothing while none is open.
void SetProgressTexts(const platform::MessageSpec& message, uint16_t percentage);

/// Stands in for the POST manager's `PostProgressBox` while setup runs.
EFI_STATUS GraphicalPostProgressBox(platform::ProgressAction action, const char16_t* title,
                                    const char16_t* text, const char16_t* legend, size_t percentage,
                                    void** box, platform::PostHotKey* key);

}  // namespace gui
