#include "update/page/flash_page.h"

#include "engine/hii_strings.h"
#include "generated/pictures.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
#include "platform/boot_flow.h"
#include "platform/build_settings.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/hob.h"
#include "uefi/text.h"
#include "update/image/flash_interface.h"
#include "update/install.h"
#include "update/internet_update.h"
#include "update/page/choice_dialog.h"
#include "update/prompts.h"
#include "utilities/files/file_browser.h"

namespace update {
namespace {

using namespace gui;
using engine::OwnText;
using theme::Grid;
using utilities::FileBrowser;
using Widget = WidgetTypeCode;

void LeaveQivFlash();

enum class Item {
  Root,
  Brand,
  Title,
  Rule,
  RunningCard,
  RunningIcon,
  FileCard,
  FileIcon,
  HelpCard,
  HelpIcon,
  KeyHelp,
  ProgressCard,
  Status,
  ProgressBar,
  Caption,
};

constexpr ItemTableEntry<Item> kItems[] = {
    {Item::Root, Item::Root, Widget::Page},
    {Item::Brand, Item::Root, Widget::Image},
    {Item::Title, Item::Root, Widget::TextLabel, str::QivFlashTitle},
    {Item::Rule, Item::Root, Widget::Image},
    {Item::RunningCard, Item::Root, Widget::Page},
    {Item::RunningIcon, Item::RunningCard, Widget::Image},
    {Item::Caption, Item::RunningCard, Widget::TextLabel, str::FlashCaption},
    {Item::FileCard, Item::Root, Widget::Page},
    {Item::FileIcon, Item::FileCard, Widget::Image},
    {Item::Caption, Item::FileCard, Widget::TextLabel, str::FlashFileCaption},
    {Item::HelpCard, Item::Root, Widget::Page},
    {Item::HelpIcon, Item::HelpCard, Widget::Image},
    {Item::Caption, Item::HelpCard, Widget::TextLabel, str::FlashHelpCaption},
    {Item::KeyHelp, Item::HelpCard, Widget::TextLabel, str::FlashKeyHelp},
    {Item::ProgressCard, Item::Root, Widget::Page},
    {Item::Status, Item::ProgressCard, Widget::TextLabel, str::FlashProcessing},
    {Item::ProgressBar, Item::ProgressCard, Widget::Slider},
};

// From the top: the header, the running BIOS, the file browser, the chosen file, the help, "Exit".
constexpr int kWidth = kDesignWidth - 2 * kPageMargin;
constexpr int kStripHeight = Grid(6);
constexpr int kGap = Grid(1);
constexpr int kExitWidth = Grid(16);
constexpr int kExitTop = kDesignHeight - kPageMargin - theme::kControlHeight;
constexpr int kRunningTop = kHeaderHeight + kPageMargin;
constexpr int kBrowserTop = kRunningTop + kStripHeight + kGap;
constexpr int kHelpTop = kExitTop - kPageMargin - kStripHeight;
constexpr int kFileTop = kHelpTop - kGap - kStripHeight;
constexpr int kBrowserHeight = kFileTop - kGap - kBrowserTop;

// Within a strip.
constexpr int kCaptionLeft = Grid(5);
constexpr int kContentLeft = Grid(31);
constexpr int kContentWidth = kWidth - kContentLeft - Grid(2);
constexpr int kModelWidth = Grid(38);
constexpr int kFactWidth = (kContentWidth - kModelWidth) / 2;

constexpr PropertyNode kStrip[] = {
    Include(look::kCard),
    {Property::X, kPageMargin},
    {Property::Width, kWidth},
    {Property::Height, kStripHeight},
};

constexpr PropertyNode kStripIcon[] = {
    {Property::X, Grid(2)},
    {Property::Y, (kStripHeight - theme::kIconSize) / 2},
    {Property::Width, theme::kIconSize},
    {Property::Height, theme::kIconSize},
};

constexpr PropertyNode kStripText[] = {
    Include(look::kLabel),
    {Property::Height, kStripHeight},
    {Property::TextVAlign, Align::Center},
};

constexpr StyleTableRow<Item> kStyles[] = {
    {Item::Root, {Include(look::kFullPage), {Property::NavigationMode, PageNavigationMode::Row}}},
    {Item::Brand,
     {{Property::X, kPageMargin},
      {Property::Y, Grid(2)},
      {Property::Width, 148},
      {Property::Height, Grid(5)},
      {Property::Image, picture::Brand}}},
    {Item::Title,
     {Include(look::kHeading),
      {Property::X, kPageMargin + kContentLeft},
      {Property::Width, kContentWidth},
      {Property::Height, kHeaderHeight},
      {Property::TextVAlign, Align::Center}}},
    {Item::Rule,
     {Include(look::kDivider), {Property::Y, kHeaderHeight - 1}, {Property::Width, kDesignWidth}}},
    {Item::RunningCard, {Include(kStrip), {Property::Y, kRunningTop}}},
    {Item::RunningIcon, {Include(kStripIcon), {Property::Image, picture::FlashChipIcon}}},
    {Item::FileCard, {Include(kStrip), {Property::Y, kFileTop}}},
    {Item::FileIcon, {Include(kStripIcon), {Property::Image, picture::UpdateFileIcon}}},
    {Item::HelpCard, {Include(kStrip), {Property::Y, kHelpTop}}},
    {Item::HelpIcon, {Include(kStripIcon), {Property::Image, picture::HelpIcon}}},
    {Item::KeyHelp,
     {Include(kStripText),
      Include(look::kHint),
      {Property::X, kContentLeft},
      {Property::Width, kContentWidth}}},
    {Item::ProgressCard, {Include(kStrip), {Property::Y, kHelpTop}}},
    {Item::Status,
     {Include(kStripText), {Property::X, Grid(2)}, {Property::Width, kContentLeft - Grid(2)}}},
    {Item::ProgressBar,
     {Include(look::kSlider),
      {Property::X, kContentLeft},
      {Property::Y, Grid(2)},
      {Property::Width, kContentWidth},
      {Property::Height, Grid(2)}}},
    {Item::Caption,
     {Include(kStripText),
      {Property::X, kCaptionLeft},
      {Property::Width, kContentLeft - kCaptionLeft}}},
};

constexpr PropertyNode kInternetButton[] = {
    Include(look::kButton),
    {Property::FontSize, theme::kSmallSize},
};

struct FlashPage {
  WeakRef<PageNode> root;
  /// Where "Exit" leads. Null after a boot for an update, when setup has no pages yet.
  WeakRef<PageNode> saved_page;
  FileBrowser* browser = nullptr;
  PageNode* internet_button = nullptr;
  std::optional<BiosInfo> running;
  BiosInfo chosen;
};

FlashPage page;

PageNode& Part(Item item) { return *FindNodeById(*page.root, item); }

bool BootModeIs(uint32_t mode) {
  const EFI_HOB_HANDOFF_INFO_TABLE* handoff = uefi::GetHobList();
  return handoff && handoff->BootMode == mode;
}

/// Adds the model, version and date to a strip.
void AddBiosInfo(PageNode& card, const BiosInfo& bios) {
  const auto add = [&card](uint16_t prefix, const std::string& value, int left, int width) {
    card.Add(Widget::TextLabel, kStripText)
        .AddStyle({{Property::X, left}, {Property::Width, width}})
        .ShowText([prefix, &value] { return OwnText(prefix) + uefi::Widen(value); });
  };
  add(str::BiosModelPrefix, bios.model, kContentLeft, kModelWidth);
  add(str::BiosVersionPrefix, bios.version, kContentLeft + kModelWidth, kFactWidth);
  add(str::BiosDatePrefix, bios.date, kContentLeft + kModelWidth + kFactWidth, kFactWidth);
}

void ShowCurrentBiosInfo() {
  page.running = GetBiosInfo();
  if (!page.running) return;
  // The flash driver may by now be describing a file that was looked at and not flashed.
  const platform::BuildSettings& build = platform::kBuildSettings;
  page.running->version = uefi::Format("%a%a", build.version_major, build.version_minor);
  page.running->date = build.build_date;
  AddBiosInfo(Part(Item::RunningCard), *page.running);
}

void OnFlashFileSelected(const std::u16string& path) {
  InstallUpdateFile(page.browser->volumes(), path, [] {
    page.browser->ShowFileName(
        uefi::Format(u"%a-TARN-%a.CAP", page.chosen.model, page.chosen.version));
  });
}

void AddFileBrowser(bool offers_internet) {
  constexpr int kColumnWidth = FileBrowser::kDriveColumnWidth;
  constexpr int kRow = theme::kControlHeight;
  const int storage_top = offers_internet ? kRow + kGap : 0;
  page.browser = &FileBrowser::AddTo(
      *page.root, Rect::FromSize(kPageMargin, kBrowserTop, kWidth, kBrowserHeight),
      {.volumes = utilities::RefreshVolumeList(),
       .patterns = {u".cap", u".CAP"},
       .on_file = OnFlashFileSelected,
       .on_cancel = LeaveQivFlash,
       .drive_column_height = storage_top + kRow});

  PageNode& column = page.browser->drive_column();
  if (offers_internet) {
    page.internet_button = &column.Add(Widget::Button, kInternetButton)
                                .Place(0, 0, kColumnWidth, kRow)
                                .OnActivate(EnterInternetUpdate);
  }
  column.Add(Widget::Image)
      .AddStyle({{Property::Image, picture::StorageIcon}})
      .Place(0, storage_top + Grid(1), theme::kIconSize, theme::kIconSize);
  column.Add(Widget::TextLabel, look::kHint)
      .AddStyle({{Property::TextVAlign, Align::Center}})
      .Place(Grid(3), storage_top, kColumnWidth - Grid(3), kRow)
      .SetCaption(str::StorageDevicesCaption);
}

void BuildFlashPage(const platform::SIBoardItemControl& options) {
  if (page.root) ReleasePage(*page.root);
  page = {};
  PageNode& root = KeepFullPage(BuildPageTree(kItems, kStyles));
  page.root = &root;
  root.data.on_cancel = LeaveQivFlash;
  IgnoreFunctionKeys(root);

  if (options.hide_brand_image) root.RemoveChildNode(Part(Item::Brand));
  Part(Item::ProgressCard).dormant = true;
  ShowCurrentBiosInfo();
  AddBiosInfo(Part(Item::FileCard), page.chosen);
  AddFileBrowser(options.internet_update != 0);
  if (options.internet_update == 1) page.internet_button->SetCaption(str::InternetOffline);
  root.Add(Widget::Button, look::kButton)
      .Place(kDesignWidth - kPageMargin - kExitWidth, kExitTop, kExitWidth, theme::kControlHeight)
      .SetCaption(str::FlashExit)
      .OnActivate(LeaveQivFlash);
}

void OnStorageMethodChosen() { ShowPage(*page.root, page.browser->drive_list()); }

void OnInternetMethodChosen() {
  if (!EnsureNetworkStack()) return;
  ShowPage(*page.root, page.internet_button);
  EnterInternetUpdate();
}

void ShowUpdateMethodPage() {
  ShowChoiceDialog(str::UpdateMethodTitle, str::UpdateMethodPrompt,
                   {{str::ViaStorage, picture::StorageMethod, OnStorageMethodChosen},
                    {str::ViaInternet, picture::InternetMethod, OnInternetMethodChosen}});
}

void LeaveQivFlash() {
  if (!Ask(str::QivFlashName, OwnText(str::LeaveQivFlashQuestion))) return;
  if (BootModeIs(BOOT_IN_RECOVERY_MODE)) ColdReset();
  if (page.saved_page) {
    SwitchToPage(*page.saved_page);
  } else {
    StartGraphicalSetup();
  }
}

}  // namespace

void ShowInternetStatus(bool online) {
  if (!page.root || !page.internet_button) return;
  FlushNodeUpdates(
      page.internet_button->SetCaption(online ? str::InternetOnline : str::InternetOffline));
}

void ShowNewBiosInfo() {
  page.chosen = GetBiosInfo().value_or(page.chosen);
  RefreshAndFlush(Part(Item::FileCard));
}

void ShowFlashProcessing() {
  SetNodeDormant(Part(Item::HelpCard), true);
  SetNodeDormant(Part(Item::ProgressCard), false);
  ShowFlashProgress(0, 1);
}

// The screen is drawn but no input is read, so that a click cannot start anything mid-flash.
void ShowFlashProgress(uint32_t done, uint32_t total) {
  PageNode& bar = Part(Item::ProgressBar);
  bar.data.value_limit = total;
  bar.ShowValue(WidgetStyleCode::Int64, [done] { return WidgetValue::FromNumber(uint64_t{done}); });
  FlushNodeUpdates(bar);
  RedrawNow();
}

void HideFlashProgress() {
  SetNodeDormant(Part(Item::ProgressCard), true);
  SetNodeDormant(Part(Item::HelpCard), false);
}

}  // namespace update

EFI_STATUS gui::tools::EnterQivFlash() {
  using namespace update;
  // First of all, so that no reset on the way (a flashed capsule resets at once) leads back here.
  const EFI_STATUS cleared = platform::kEnterQivUpdate.WriteAs(uint8_t{0});

  const auto options = platform::ReadBoardItemControl().value_or(platform::SIBoardItemControl{});
  BuildFlashPage(options);
  if (AdvancedFrame()) page.saved_page = CurrentPageRoot;
  SwitchToPage(*page.root, page.browser->folder_list());

  if (BootModeIs(BOOT_ON_FLASH_UPDATE)) {
    FlashPendingCapsule();
  } else if (options.internet_update && !BootModeIs(BOOT_IN_RECOVERY_MODE)) {
    ShowUpdateMethodPage();
  }
  return cleared;
}
