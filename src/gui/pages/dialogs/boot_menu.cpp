#include "gui/pages/dialogs/boot_menu.h"

#include <optional>

#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/dialogs/popup_list.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/launch.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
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

/// The popup of setup, kept until the next one is built.
Ref<PageNode> boot_menu_popup;

enum class BootMenuItem : uint32_t {
  Popup = 0xA000,
  Card = 0xA001,
  Icon = 0xA002,
  Body = 0xA003,
  Title = 0xA004,
  Separator = 0xA005,
  EntryList = 0xA007,
  Cancel = 0xA008,
};

constexpr ItemTableEntry<BootMenuItem> kBootMenuItems[] = {
    {BootMenuItem::Popup, BootMenuItem::Popup, WidgetTypeCode::Dialog},
    {BootMenuItem::Card, BootMenuItem::Popup, WidgetTypeCode::Image},
    {BootMenuItem::Icon, BootMenuItem::Popup, WidgetTypeCode::Image},
    {BootMenuItem::Body, BootMenuItem::Popup, WidgetTypeCode::Page},
    {BootMenuItem::Title, BootMenuItem::Body, WidgetTypeCode::TextLabel, str::BootMenu},
    {BootMenuItem::Separator, BootMenuItem::Body, WidgetTypeCode::Separator},
    {BootMenuItem::EntryList, BootMenuItem::Body, WidgetTypeCode::ListBox},
    {BootMenuItem::Cancel, BootMenuItem::Popup, WidgetTypeCode::Button, str::Cancel,
     [] { CloseBootMenuPopup(); }},
};

constexpr int kPadding = theme::Grid(3);
constexpr int kBodyWidth = theme::Grid(64);
constexpr int kTitleHeight = theme::Grid(5);
constexpr int kListTop = kTitleHeight + theme::Grid(2);
constexpr int kListHeight = theme::Grid(32);
constexpr int kBodyHeight = kListTop + kListHeight;
constexpr int kButtonWidth = theme::Grid(16);
constexpr int kCardWidth = kBodyWidth + 2 * kPadding;
constexpr int kCardHeight = kPadding + kBodyHeight + kPadding + theme::kControlHeight + kPadding;
constexpr int kCardX = (kDesignWidth - kCardWidth) / 2;
constexpr int kCardY = (kDesignHeight - kCardHeight) / 2;
constexpr int kTitleX = theme::kIconSize + theme::Grid(1);

constexpr StyleTableRow<BootMenuItem> kBootMenuStyles[] = {
    {BootMenuItem::Popup, {Include(look::kScrim)}},
    {BootMenuItem::Card,
     {Include(look::kCard),
      {Property::DrawBorder, true},
      {Property::Border, theme::kOutline},
      {Property::X, kCardX},
      {Property::Y, kCardY},
      {Property::Width, kCardWidth},
      {Property::Height, kCardHeight}}},
    {BootMenuItem::Icon,
     {{Property::X, kCardX + kPadding},
      {Property::Y, kCardY + kPadding + (kTitleHeight - theme::kIconSize) / 2},
      {Property::Width, theme::kIconSize},
      {Property::Height, theme::kIconSize},
      {Property::Image, picture::DisksIcon}}},
    {BootMenuItem::Body,
     {{Property::X, kCardX + kPadding},
      {Property::Y, kCardY + kPadding},
      {Property::Width, kBodyWidth},
      {Property::Height, kBodyHeight},
      {Property::NavigationMode, PageNavigationMode::Transparent}}},
    {BootMenuItem::Title,
     {Include(look::kHeading),
      {Property::X, kTitleX},
      {Property::Width, kBodyWidth - kTitleX},
      {Property::Height, kTitleHeight}}},
    {BootMenuItem::Separator,
     {Include(look::kSeparator),
      {Property::Y, kTitleHeight},
      {Property::Width, kBodyWidth},
      {Property::Height, theme::Grid(2)}}},
    {BootMenuItem::EntryList,
     {Include(look::kListBox),
      {Property::Y, kListTop},
      {Property::Width, kBodyWidth},
      {Property::Height, kListHeight},
      {Property::ListFollowsRows, false}}},
    {BootMenuItem::Cancel,
     {Include(look::kButton),
      {Property::X, kCardX + kCardWidth - kPadding - kButtonWidth},
      {Property::Y, kCardY + kCardHeight - kPadding - theme::kControlHeight},
      {Property::Width, kButtonWidth},
      {Property::Height, theme::kControlHeight}}},
};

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
  // In a setup run the cache holds the values that the user has not saved yet, and the lists are
  // made from them as they are: read again, they would be lost.
  if (!engine::HasSetupData()) {
    if (const EFI_STATUS status = engine::BuildVariableCache(&engine::StandardDefaults);
        EFI_ERROR(status))
      return status;
  }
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

bool IsBootEntryHidden(size_t entry) {
  const std::optional<post::BootEntry> found = post::FindBootEntry(entry);
  return found && found->option->IsHidden();
}

std::vector<size_t> EnabledBootEntries() {
  std::vector<size_t> entries;
  for (size_t entry = 0, count = post::CountBootEntries(); entry < count; ++entry) {
    if (!post::IsBootEntryDisabled(entry) && !IsBootEntryHidden(entry)) entries.push_back(entry);
  }
  return entries;
}

void RunBootMenuFromSetup() {
  // A failed rebuild leaves the list as it was, which the menu then offers.
  BuildBootMenuList();
  if (IsBootMenuDenied()) return;

  std::vector<uint32_t> enabled;
  PopupMenu menu{.title = str::SelectBootDevice, .subtitle = str::BootMenuKeys};
  std::vector<OptionRow> disabled_rows;
  for (const BootMenuRecord& record : BootMenuList()) {
    if (!record.name || IsBootEntryHidden(record.entry)) continue;
    if (post::IsBootEntryDisabled(record.entry)) {
      disabled_rows.push_back({*record.name, WidgetStyleCode::Text, true});
      continue;
    }
    enabled.push_back(record.entry);
    menu.rows.push_back({*record.name});
  }
  menu.rows.push_back({engine::OwnText(str::EnterSetup)});
  menu.rows.insert(menu.rows.end(), disabled_rows.begin(), disabled_rows.end());
  const std::optional<size_t> row = RunPopupList(menu);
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
  if (post::CountBootEntries() == 0) {
    ShowGraphicalMessageBoxIds(str::BootMenu, str::NoBootableDevices);
    return;
  }
  boot_menu_popup = nullptr;
  BuildBootMenu();
  ShowPage(*boot_menu_popup);
}

void BuildBootMenu() {
  boot_menu_popup = BuildPageTree(kBootMenuItems, kBootMenuStyles);
  boot_menu_popup->data.on_cancel = [] { CloseBootMenuPopup(); };
  PageNode& list = *FindNodeById(*boot_menu_popup, BootMenuItem::EntryList);
  list.data.on_cancel = boot_menu_popup->data.on_cancel;
  list.data.on_activate = [&list](const WidgetValue& row) {
    auto position = static_cast<int32_t>(row.Number());
    BootMenuCallback(list, position);
  };
  int32_t fill = kFillBootMenu;
  BootMenuCallback(list, fill);
}

EFI_STATUS BootMenuCallback(PageNode& list, int32_t& position) {
  const std::vector<size_t> entries = EnabledBootEntries();
  if (position == kFillBootMenu) {
    position = static_cast<int32_t>(entries.size());
    list.ShowOptions([names = NamesOf(entries)] { return names; });
    return EFI_SUCCESS;
  }
  if (position < 0 || static_cast<size_t>(position) >= entries.size()) return EFI_INVALID_PARAMETER;

  const size_t entry = entries[position];
  // The page beneath keeps its focus; a boot that returns leads back to it.
  ClosePage(list.GetRoot());
  LaunchFromSetup([entry] { return post::LaunchBootOption(entry); });
  ShowCurrentPage();
  return EFI_SUCCESS;
}

EFI_STATUS CloseBootMenuPopup() {
  if (boot_menu_popup) ClosePage(*boot_menu_popup);
  return EFI_SUCCESS;
}

}  // namespace gui
