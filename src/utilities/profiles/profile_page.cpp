// Tarn User Profile: the page on which the settings are saved to a USB drive and loaded from one.
// What a profile file holds is up to the codec of the driver that opens the page.

#include "engine/front_end.h"
#include "engine/hii_strings.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/dialogs/notice_dialog.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/control.h"
#include "platform/build_settings.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/protocol/simple_text_input_ex.h"
#include "utilities/files/file_browser.h"
#include "utilities/profiles/settings_export.h"

namespace utilities {
namespace {

using namespace gui;
using engine::OwnText;
using platform::ProfileOperation;
using platform::ProfileResult;
using theme::Grid;
using Widget = WidgetTypeCode;

constexpr size_t kLongestName = 20;
/// A name with one of these would lead out of the folder, or is none that a drive can hold.
constexpr std::u16string_view kNotInNames = u"\\/:*?\"<>|";

constexpr int kPadding = Grid(2);
constexpr int kLineHeight = Grid(3);
constexpr int kCardWidth = kDesignWidth - 2 * kPageMargin;
constexpr int kInnerWidth = kCardWidth - 2 * kPadding;
constexpr Rect kTitleCard =
    Rect::FromSize(kPageMargin, kHeaderHeight + kPageMargin, kCardWidth, Grid(14));
constexpr Rect kBrowserCard =
    Rect::FromSize(kPageMargin, kTitleCard.bottom + Grid(1), kCardWidth, Grid(55));
constexpr Rect kHelpCard = {kPageMargin, kBrowserCard.bottom + Grid(1), kPageMargin + kCardWidth,
                            kDesignHeight - kPageMargin};

uint16_t MessageFor(ProfileResult result) {
  switch (result) {
    case ProfileResult::Done: return str::ProfileLoaded;
    case ProfileResult::Damaged: return str::ProfileDamaged;
    case ProfileResult::OtherPlatform: return str::ProfileOtherPlatform;
    case ProfileResult::OtherProcessorFamily: return str::ProfileOtherProcessor;
    case ProfileResult::OtherControlVersion: return str::ProfileOtherVersion;
  }
  return str::ProfileUnknownError;
}

void Tell(uint16_t text) { ShowGraphicalMessageBoxIds(str::ProfileTitle, text); }

bool Ask(uint16_t title, const std::u16string& text) {
  return ShowGraphicalMessageBoxIdText(title, text, MessageBoxType::YesNo) == platform::kAnswerOk;
}

PageNode& AddCard(PageNode& page, Rect place) {
  return page.Add(Widget::Page, look::kCard)
      .Place(place.left, place.top, place.Width(), place.Height());
}

void AddTitleCard(PageNode& page) {
  PageNode& card = AddCard(page, kTitleCard);
  card.Add(Widget::TextLabel, look::kHeading)
      .Place(kPadding, kPadding, kInnerWidth, Grid(4))
      .SetCaption(str::ProfileTitle);
  card.Add(Widget::TextLabel, look::kHint)
      .Place(kPadding, Grid(6), kInnerWidth, kLineHeight)
      .SetCaption(str::ProfileDescription);

  const platform::BuildSettings& build = platform::kBuildSettings;
  const std::u16string facts[] = {
      OwnText(str::FlashCaption),
      uefi::Format(u"%s %a", OwnText(str::BiosModelPrefix), build.board_name),
      uefi::Format(u"%s %a%a", OwnText(str::BiosVersionPrefix), build.version_major,
                   build.version_minor),
      uefi::Format(u"%s%a", OwnText(str::BiosDatePrefix), build.build_date)};
  constexpr int kColumnWidth = FileBrowser::kDriveColumnWidth + kPadding;
  for (int left = kPadding; const std::u16string& fact : facts) {
    card.Add(Widget::TextLabel, look::kLabel)
        .Place(left, Grid(10), kColumnWidth, kLineHeight)
        .SetText(fact);
    left += kColumnWidth;
  }
}

void AddHelpCard(PageNode& page) {
  PageNode& card = AddCard(page, kHelpCard);
  card.Add(Widget::Image)
      .AddStyle({{Property::Image, picture::HelpIcon}})
      .Place(kPadding, 14, theme::kIconSize, theme::kIconSize);
  card.Add(Widget::TextLabel, look::kLabel)
      .Place(Grid(5), 12, kInnerWidth - Grid(3), kLineHeight)
      .SetCaption(str::FlashHelpCaption);
  card.Add(Widget::TextLabel, look::kHint)
      .Place(Grid(5), Grid(5), kInnerWidth - Grid(3), Grid(7))
      .SetCaption(str::ProfileKeyHelp);
}

class ProfilePage {
 public:
  ProfilePage(VolumeList volumes, platform::ProfileCodec codec) : codec_(codec) {
    root_->AddStyle({{Property::NavigationMode, PageNavigationMode::Row}});
    root_->data.on_cancel = [this] { ConfirmProfileExit(); };
    root_->data.on_event = [this](ControlEvent& event) { SaveProfileCallback(event); };

    PageNode& buttons = AddHeader(*root_, str::AdvancedModeName);
    AddBarButton(buttons, str::SaveProfileButton, picture::SaveIcon, [this] { SaveProfile(); });
    AddBarButton(buttons, str::ExportButton, picture::ExportIcon, [this] { ExportSettings(); });
    AddBarButton(buttons, str::LeaveTool, picture::LeaveIcon, root_->data.on_cancel);
    AddTitleCard(*root_);
    browser_ = &FileBrowser::AddTo(*root_, kBrowserCard,
                                   {.volumes = std::move(volumes),
                                    .usb_only = true,
                                    .patterns = {u".cmo", u".CMO"},
                                    .on_file = [this](const auto& path) { LoadProfile(path); },
                                    .on_cancel = root_->data.on_cancel});
    AddHelpCard(*root_);
  }

  void Run() { RunModalPage(*root_, browser_->folder_list()); }

 private:
  /// F2 saves a profile, and Ctrl+F2 exports the settings as text.
  void SaveProfileCallback(ControlEvent& event) {
    if (event.code != ControlEventCode::Key || CControl::GetKeyScanCode() != SCAN_F2) return;
    event.handled = true;
    constexpr uint32_t kEitherControl = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
    (CControl::GetKeyRecord()->KeyShiftState & kEitherControl) ? ExportSettings() : SaveProfile();
  }

  void ConfirmProfileExit() {
    if (Ask(str::AskLeaveProfiles, u"")) ClosePage(*root_);
  }

  /// For a drive that is gone or cannot be written: the page is of no more use.
  void GiveUp(uint16_t reason) {
    Tell(reason);
    ClosePage(*root_);
  }

  void LoadProfile(const std::u16string& path) {
    if (!Ask(str::ProfileTitle, OwnText(str::AskLoadProfile))) return;
    const uefi::Result<uefi::File> file = OpenVolumeFile(browser_->volumes(), path);
    // Room that lacks is no reason to give up the drive.
    if (file.status() == EFI_OUT_OF_RESOURCES) return Tell(str::ProfileUnreadable);
    if (!file) return GiveUp(str::ProfileUnreadable);
    const uefi::Result<uefi::PoolBuffer> profile = ReadWholeFile(*file);
    if (!profile) return Tell(str::ProfileUnreadable);
    uint64_t size = profile->size();
    void* data = profile->data();
    Tell(MessageFor(codec_(ProfileOperation::Load, &size, &data)));
  }

  void SaveProfile() {
    const std::optional<std::u16string> path = AskForPath(str::AskProfileName, u".CMO");
    if (!path) return;
    uint64_t size = 0;
    void* data = nullptr;
    codec_(ProfileOperation::Save, &size, &data);
    if (!data || size == 0) return Tell(str::ProfileNotSaved);
    Write(*path, {static_cast<const uint8_t*>(data), size});
  }

  void ExportSettings() {
    const std::optional<std::u16string> path = AskForPath(str::AskExportName, u"_setting.txt");
    if (!path) return;
    const std::u16string text = SettingsTextBuilder();
    if (!text.empty()) Write(*path, uefi::ElementBytes(text));
  }

  /// The path of a file in the current folder; nothing when the user gives no usable name.
  std::optional<std::u16string> AskForPath(uint16_t question, const char16_t* ending) {
    const auto name =
        ShowNoticeDialog(OwnText(str::ProfileTitle), OwnText(question), u"", kLongestName);
    if (!name || name->empty()) return std::nullopt;
    std::u16string path = browser_->path() + *name + ending;
    if (name->find_first_of(kNotInNames) == name->npos &&
        path.size() <= FileBrowser::kMaxPathLength)
      return path;
    Tell(str::ProfileNotSaved);
    return std::nullopt;
  }

  void Write(const std::u16string& path, uefi::ByteView content) {
    uefi::Result<uefi::File> file = OpenVolumeFile(browser_->volumes(), path, uefi::File::kCreate);
    if (file.status() == EFI_VOLUME_FULL || file.status() == EFI_OUT_OF_RESOURCES)
      return Tell(str::ProfileNotSaved);
    if (!file) return GiveUp(str::DriveNotWritable);
    const EFI_STATUS status = WriteWholeFile(*std::move(file), content);
    browser_->Reload();
    if (EFI_ERROR(status)) return Tell(str::ProfileNotSaved);
    ShowGraphicalMessageBoxIdText(str::ProfileSaved,
                                  uefi::Format(OwnText(str::ProfileSavedAs), path));
  }

  const platform::ProfileCodec codec_;
  const Ref<PageNode> root_ = Make<PageNode>(Widget::Page, look::kFullPage);
  FileBrowser* browser_;
};

}  // namespace
}  // namespace utilities

EFI_STATUS engine::front_end::LaunchUserProfileTool(platform::ProfileCodec codec) {
  if (!codec) return EFI_INVALID_PARAMETER;
  // The protocol outlasts setup, and without setup there is no screen for the page.
  if (!gui::ShownPage()) return EFI_NOT_READY;
  utilities::VolumeList volumes = utilities::RefreshVolumeList();
  if (utilities::UsbVolumes(volumes).empty()) {
    gui::ShowGraphicalMessageBoxIds(str::ProfileNotLaunched, str::ProfileNeedsDrive);
    return EFI_LOAD_ERROR;
  }
  utilities::ProfilePage(std::move(volumes), codec).Run();
  gui::RefreshAllPageTexts();
  return EFI_SUCCESS;
}
