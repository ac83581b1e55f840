// The two menus that boot one entry out of turn.
#pragma once

#include <cstddef>
#include <vector>

namespace gui {

/// The entries that the menus list, in table order.
std::vector<size_t> EnabledBootEntries();

/// The menu that F8 asks for during POST. Returns when the user wants setup, or nothing booted.
void RunBootMenuFromSetup();

/// Default of `HOOK_BOOT_MENU_BOOT`: boots that menu's choice, and then the other enabled entries.
void BootSelectedThenOthers();

/// Member of `HOOK_BOOT_MENU_BOOT`: the same, after telling other drivers that the menu was used.
void SetBbsPopupCalled();

/// The popup inside setup. A boot that returns leads back to the page.
void ShowBootMenu();

}  // namespace gui
