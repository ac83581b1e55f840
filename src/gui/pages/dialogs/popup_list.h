// The popup list: a dialog that offers rows to choose one from, for the POST menu service, the boot
// menu and the drivers that ask through them.
#pragma once

#include <optional>
#include <vector>

#include "engine/hii_strings.h"
#include "gui/pages/tree/page_node.h"
#include "platform/post_manager.h"

namespace gui {

/// What a popup list offers: a title and a subtitle from `strings`, and its rows. The `disabled`
/// rows are shown greyed out and cannot be chosen.
struct PopupMenu {
  EFI_HII_HANDLE strings = engine::kOwnStrings;
  uint16_t title = 0;
  uint16_t subtitle = 0;
  std::vector<OptionRow> rows;
};

/// Lets the user pick one of the menu's rows, and gives its index. Nothing when the list was left
/// without a choice; a menu without a row to choose shows an error in its place. The title and the
/// subtitle are copied into the driver's own strings, which the popup then shows.
std::optional<size_t> RunPopupList(const PopupMenu& menu);

/// Builds the popup list's page anew, over the rows of the list that runs now. Its list stands for
/// the control that the popup was last filled for, if there is one.
PageNode& BuildPopupListPage();
/// The page as it was built last; null before.
PageNode* PopupListPage();
/// The node of the popup's list.
PageNode* PopupListNode();

/// Lets the popup's list `node` stand for the control of `record`, as the control's value, and
/// keeps the record for the popup's later rebuilds, until the popup list's state is cleared.
void FillPopupListControl(PageNode& node, const PageNodeData& record);
/// Shows these two of the driver's own strings as the popup's title and subtitle.
void SetPopupListTexts(uint16_t title, uint16_t subtitle);
/// Forgets the rows, the choice and the control of the popup list.
void ClearPopupListState();

/// The popup's buttons: both close it without a choice, which only a row makes.
void OnPopupListOk();
void OnPopupListCancel();

/// Stands in for the POST manager's `PostShowMenu` while setup runs.
EFI_STATUS ShowGraphicalPostMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                                 platform::PostMenuItem* items, uint16_t count,
                                 uint16_t* selection);

}  // namespace gui
