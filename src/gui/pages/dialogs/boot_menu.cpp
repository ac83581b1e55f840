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

/// The entry chosen in the menu at setup entry. Esc leaves it at 0: the entries boot in their
/// default order.
size_t BootMenuChoice = 0;

std::vector<BootMenuRecord> boot_menu_list;

/// When the count cannot be read, the menus offer two entries, as the firmware always did.
constexpr uint16_t kFallbackEntryCount = 2;

std::vector<std::u16string> NamesOf(const std::vector<size_t>& entries) {
  std::vector<std::u16string> names;
  names.reserve(entries.size());
  for (const size_t entry : entries) names.push_back(post::GetBootEntryName(entry).value_or(u""));
  return names;
}

bool IsBootMenuDenied() {
  const post::InstalledPasswords installed = post::GetInstalledPasswords();
  return installed.user && installed.administrator &&
         post_context.AccessLevel == engine::AccessLevel::User;
}

}  // namespace

EFI_STATUS BuildBootMenuList() {
  PrepareGraphicalSetup();
  platform::kBootNowCount.WriteAs(post::CountBootEntries());
  if (const EFI_STATUS status = engine::BuildVariableCache(&engine::StandardDefaults);
      EFI_ERROR(status))
    return status;
  tui::ScreenRows = tui::kMaxRows;
  tui::ScreenColumns = tui::kMaxColumns;

  const uint16_t count = platform::kBootNowCount.ReadAs<uint16_t>().value_or(kFallbackEntryCount);
  std::vector<BootMenuRecord> list;
  list.reserve(count);
  for (uint32_t entry = 0; entry < count; ++entry)
    list.push_back({post::GetBootEntryName(entry), entry});
  boot_menu_list = std::move(list);
  return EFI_SUCCESS;
}

const std::vector<BootMenuRecord>& BootMenuList() { return boot_menu_list; }

std::vector<size_t> EnabledBootEntries() {
  std::vector<size_t> entries;
  for (size_t entry = 0, count = post::CountBootEntries(); entry < count; ++entry) {
    if (!post::IsBootEntryDisabled(entry)) entries.push_back(entry);
  }
  return entries;
}

void RunBootMenuFromSetup() {
  // A failed rebuild leaves the list as it was, which the menu then offers.
  BuildBootMenuList();
  if (IsBootMenuDenied()) return;

  std::vector<uint32_t> enabled;
  std::vector<std::u16string> rows;
  std::vector<std::u16string> disabled_rows;
  for (const BootMenuRecord& record : BootMenuList()) {
    if (!record.name) continue;
    if (post::IsBootEntryDisabled(record.entry)) {
      disabled_rows.push_back(*record.name);
      continue;
    }
    enabled.push_back(record.entry);
    rows.push_back(*record.name);
  }
  rows.push_back(engine::OwnText(str::EnterSetup));
  const std::optional<size_t> row =
      RunPopupList(engine::OwnText(str::SelectBootDevice), engine::OwnText(str::BootMenuKeys), rows,
                   disabled_rows);
  BootMenuChoice = 0;
  if (row == enabled.size()) {
    post_context.SetupRequested = true;
  } else if (row) {
    BootMenuChoice = enabled[*row];
  }
  LaunchFromSetup([] {
    engine::InvokeHook(engine::HOOK_BOOT_MENU_BOOT, BootSelectedThenOthers);
    return EFI_SUCCESS;
  });
}

void BootSelectedThenOthers() {
  if (post_context.SetupRequested) return;
  post::LaunchBootOption(BootMenuChoice);
  for (const BootMenuRecord& record : BootMenuList()) {
    if (record.entry != BootMenuChoice && !post::IsBootEntryDisabled(record.entry))
      post::LaunchBootOption(record.entry);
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
