// The two menus that boot one entry out of turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uefi/base.h"

namespace gui {

class PageNode;

/// One row of the boot lists.
struct BootMenuRecord {
  /// Nothing for an entry that does not exist.
  std::optional<std::u16string> name;
  /// The entry's number in table order, as `post::LaunchBootOption` takes it.
  uint32_t entry;
};

/// Asks for the password if that is still due, brings the entries and their names up to date and
/// makes a new `BootMenuList`, one record for each of the `BootNowCount` entries. Outside a setup
/// run the variable cache is read again first; when it cannot be rebuilt the old list stays and the
/// failure is returned. Inside one, the lists follow the values that the user has not saved.
EFI_STATUS BuildBootMenuList();

/// The list that the last successful `BuildBootMenuList` made, in table order. Disabled entries are
/// among them: `post::IsBootEntryDisabled` tells them.
const std::vector<BootMenuRecord>& BootMenuList();

/// A hidden option boots in its turn, but no menu offers it.
bool IsBootEntryHidden(size_t entry);

/// The entries that the menus list, in table order: neither disabled nor hidden.
std::vector<size_t> EnabledBootEntries();

/// The menu that F8 asks for during POST. Returns when the user wants setup, or nothing booted.
void RunBootMenuFromSetup();

/// Default of `HOOK_BOOT_MENU_BOOT`: boots that menu's choice, and then the other enabled entries.
void BootSelectedThenOthers();

/// Member of `HOOK_BOOT_MENU_BOOT`: the same, after telling other drivers that the menu was used.
void SetBbsPopupCalled();

/// The popup inside setup: the enabled entries and a "Cancel" button. A boot that returns leads
/// back to the page. Without entries a message says so.
void ShowBootMenu();

/// Makes a new popup.
void BuildBootMenu();

/// What `BootMenuCallback` takes for a request to fill the list. It then gives back the number of
/// rows.
inline constexpr int32_t kFillBootMenu = -1;

/// The popup's list: fills it with the enabled entries, or boots the entry of the chosen row.
EFI_STATUS BootMenuCallback(PageNode& list, int32_t& position);

/// The "Cancel" button: shows the page beneath again.
EFI_STATUS CloseBootMenuPopup();

}  // namespace gui
