#include "gui/pages/dialogs/boot_menu.h"

#include <optional>

#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_context.h"
#include "engine/variable_cache.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/dialogs/popup_list.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/launch.h"
#include "gui/pages/page_looks.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_entries.h"
#include "post/boot/launcher.h"
#include "post/security/passwords.h"
#include "strings/driver.h"
#include "tui/screen.h"

namespace gui {
namespace {

using engine::post_context;

/// The entry chosen during POST; none after Esc.
std::optional<size_t> BootMenuChoice;

std::vector<std::u16string> NamesOf(const std::vector<size_t>& entries) {
  std::vector<std::u16string> names;
  names.reserve(entries.size());
  for (const size_t entry : entries) names.push_back(post::GetBootEntryName(entry).value_or(u""));
  return names;
}

/// Asks for the password if that is still due, and brings the entries and their names up to date.
std::vector<size_t> BuildBootMenuList() {
  PrepareGraphicalSetup();
  platform::kBootNowCount.WriteAs(post::CountBootEntries());
  if (EFI_ERROR(engine::BuildVariableCache(&engine::StandardDefaults))) return {};
  tui::ScreenRows = tui::kMaxRows;
  tui::ScreenColumns = tui::kMaxColumns;
  return EnabledBootEntries();
}

bool IsBootMenuDenied() {
  const post::InstalledPasswords installed = post::GetInstalledPasswords();
  return installed.user && installed.administrator &&
         post_context.AccessLevel == engine::AccessLevel::User;
}

}  // namespace

std::vector<size_t> EnabledBootEntries() {
  std::vector<size_t> entries;
  for (size_t entry = 0, count = post::CountBootEntries(); entry < count; ++entry) {
    if (!post::IsBootEntryDisabled(entry)) entries.push_back(entry);
  }
  return entries;
}

void RunBootMenuFromSetup() {
  const std::vector<size_t> entries = BuildBootMenuList();
  if (IsBootMenuDenied()) return;

  std::vector<std::u16string> rows = NamesOf(entries);
  rows.push_back(engine::OwnText(str::EnterSetup));
  const std::optional<size_t> row = RunPopupList(engine::OwnText(str::SelectBootDevice),
                                                 engine::OwnText(str::BootMenuKeys), rows);
  BootMenuChoice.reset();
  if (row == entries.size()) {
    post_context.SetupRequested = true;
  } else if (row) {
    BootMenuChoice = entries[*row];
  }
  LaunchFromSetup([] {
    engine::InvokeHook(engine::HOOK_BOOT_MENU_BOOT, BootSelectedThenOthers);
    return EFI_SUCCESS;
  });
}

void BootSelectedThenOthers() {
  if (post_context.SetupRequested) return;
  if (BootMenuChoice) post::LaunchBootOption(*BootMenuChoice);
  for (const size_t entry : EnabledBootEntries()) {
    if (entry != BootMenuChoice) post::LaunchBootOption(entry);
  }
}

void SetBbsPopupCalled() {
  constexpr uefi::Variable kBbsPopupCalled{
      u"BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"_guid, uefi::kVolatileBoot};
  constexpr uint32_t kCalled = 0x55AA55AA;
  kBbsPopupCalled.WriteAs(kCalled);
  BootSelectedThenOthers();
}

void ShowBootMenu() {
  // A user who may not have the menu at POST does not get it from setup either.
  if (IsBootMenuDenied()) return;
  const std::vector<size_t> entries = EnabledBootEntries();
  if (entries.empty()) {
    ShowGraphicalMessageBoxIds(str::BootMenu, str::NoBootableDevices);
    return;
  }
  constexpr int kListHeight = theme::Grid(32);
  Dialog popup(engine::OwnText(str::BootMenu), Dialog::kWidth, kListHeight);
  PageNode& list = popup.AddList({0, 0, Dialog::kWidth, kListHeight}, NamesOf(entries));
  list.data.on_activate = [entries, close = popup.Closer()](const WidgetValue& row) {
    close();
    LaunchFromSetup([&] { return post::LaunchBootOption(entries[row.Number()]); });
  };
  popup.AddButtons({{str::Cancel}});
  popup.Show();
}

}  // namespace gui
