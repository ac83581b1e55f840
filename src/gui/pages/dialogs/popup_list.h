#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/widget_value.h"
#include "platform/post_manager.h"

namespace gui {

/// Lets the user pick one of `items`. The `disabled` rows follow them, greyed out, and cannot be
/// chosen. Nothing when the list was left without a choice; a list without a row to choose shows
/// an error in its place.
std::optional<size_t> RunPopupList(const std::u16string& title, const std::u16string& subtitle,
                                   const std::vector<std::u16string>& items,
                                   const std::vector<std::u16string>& disabled = {});
/// Disabled rows are shown but cannot be chosen; a list without any other shows the error.
std::optional<size_t> RunPopupList(const std::u16string& title, const std::u16string& subtitle,
                                   std::vector<gui::OptionRow> rows);

/// Stands in for the POST manager's `PostShowMenu` while setup runs.
EFI_STATUS ShowGraphicalPostMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                                 platform::PostMenuItem* items, uint16_t count,
                                 uint16_t* selection);

}  // namespace gui
