#include "utilities/files/file_browser.h"

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/widgets/containers/page_container.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/pool.h"

namespace utilities {
namespace {

using gui::PageNode;
using gui::Property;
using gui::Rect;
using gui::theme::Grid;
using Widget = gui::WidgetTypeCode;

constexpr std::u16string_view kParentFolder = u"..";

constexpr int kPadding = Grid(2);
constexpr int kLineHeight = Grid(3);
constexpr int kCaptionsTop = Grid(6);
constexpr int kListsTop = kCaptionsTop + kLineHeight;
/// A list box is this much higher than its style says.
constexpr int kListFrame = Grid(1);

constexpr gui::PropertyNode kList[] = {Include(gui::look::kListBox),
                                       {Property::ListFollowsRows, false}};
constexpr gui::PropertyNode kDriveColumn[] = {
    {Property::NavigationMode, gui::PageNavigationMode::Transparent}};

std::u16string EntryLine(const uefi::FileInfo& entry) {
  const EFI_TIME& time = entry.ModificationTime;
  const std::u16string date = uefi::Format(u"%02d/%02d/%d %02d:%02d", time.Month, time.Day,
                                           time.Year, time.Hour, time.Minute);
  if (entry.IsDirectory()) return uefi::Format(u"%s          <DIR>        %s", date, entry.name);
  return uefi::Format(u"%s     %10d        %s", date, entry.FileSize, entry.name);
}

/// Whether the pool has room for the rows of a folder's entries, whose names the drive gives: each
/// row is the name behind the date and the size or <DIR>.
bool HasRoomForLines(const DirListing& entries) {
  constexpr size_t kLineBesideName = 40;
  size_t size = entries.size() * sizeof(std::u16string);
  for (const uefi::FileInfo& entry : entries) {
    size += (entry.name.size() + kLineBesideName) * sizeof(char16_t);
  }
  return uefi::PoolHasRoom(size, 1);
}

/// A root is its own parent.
std::u16string ParentOf(const std::u16string& folder) {
  const size_t separator = folder.rfind(u'\\', folder.size() - 2);
  return separator == std::u16string::npos ? folder : folder.substr(0, separator + 1);
}

/// A drive that is there but cannot be read says so.
void TellReadingFailed(EFI_STATUS status) {
  if (status == EFI_OUT_OF_RESOURCES || status == EFI_DEVICE_ERROR)
    gui::ShowGraphicalMessageBoxIds(str::ErrorTitle, str::ReadingFailed);
}

}  // namespace

FileBrowser::FileBrowser(Options options)
    : options_(std::move(options)),
      drives_(options_.usb_only ? UsbVolumes(options_.volumes) : options_.volumes) {
  if (drives_.empty()) return;
  path_ = drives_.front().name;
  entries_ = ReadFolder(path_).value_or({});
}

FileBrowser& FileBrowser::AddTo(PageNode& page, Rect place, Options options) {
  const std::shared_ptr<FileBrowser> browser(new FileBrowser(std::move(options)));
  PageNode& card = page.Add(Widget::Page, gui::look::kCard)
                       .Place(place.left, place.top, place.Width(), place.Height());
  browser->card_ = &card;
  card.Add(Widget::TextLabel, gui::look::kLabel)
      .Place(kPadding, kPadding, place.Width() - 2 * kPadding, kLineHeight)
      .ShowText([browser] {
        return engine::OwnText(str::FlashFilePath) + browser->path_ + browser->file_name_;
      });
  browser->AddLists(place);
  return *browser;
}

/// The controls lie on the card and not in it, so that Tab goes through them one by one.
void FileBrowser::AddLists(Rect place) {
  PageNode& page = *card_->GetParent();
  const int folder_left = 2 * kPadding + kDriveColumnWidth;
  const int folder_width = place.Width() - folder_left - kPadding;
  const auto add_caption = [&](uint16_t caption, int left) {
    card_->Add(Widget::TextLabel, gui::look::kHint)
        .Place(left, kCaptionsTop, kDriveColumnWidth, kLineHeight)
        .SetCaption(caption);
  };
  const auto add_list = [&](int left, int top, int width) {
    PageNode& list = page.Add(Widget::ListBox, kList);
    list.data.on_cancel = options_.on_cancel;
    return &list.Place(place.left + left, place.top + top, width,
                       place.Height() - top - kPadding - kListFrame);
  };
  add_caption(str::FlashDriveCaption, kPadding);
  add_caption(str::FlashFolderCaption, folder_left);
  drive_column_ = &page.Add(Widget::Page, kDriveColumn)
                       .Place(place.left + kPadding, place.top + kListsTop, kDriveColumnWidth,
                              options_.drive_column_height);
  if (drives_.empty()) return;

  drive_list_ = add_list(kPadding, kListsTop + options_.drive_column_height, kDriveColumnWidth);
  drive_list_->ShowOptions([this] { return DriveLines(); }, [this] { return current_drive_; });
  drive_list_->data.on_activate = [this](const gui::WidgetValue& row) {
    ChooseDrive(row.Number());
  };

  folder_list_ = add_list(folder_left, kListsTop, folder_width);
  folder_list_->ShowOptions([this] { return EntryLines(); }, [this] { return current_entry_; });
  folder_list_->data.on_activate = [this](const gui::WidgetValue& row) {
    ChooseEntry(row.Number());
  };
}

std::vector<std::u16string> FileBrowser::DriveLines() const {
  std::vector<std::u16string> lines;
  for (const Volume& drive : drives_) lines.push_back(options_.usb_only ? drive.name : drive.label);
  return lines;
}

std::vector<std::u16string> FileBrowser::EntryLines() const {
  std::vector<std::u16string> lines;
  // Their room was asked for when the folder was read.
  lines.reserve(entries_.size());
  for (const uefi::FileInfo& entry : entries_) lines.push_back(EntryLine(entry));
  return lines;
}

void FileBrowser::Reload() { Enter(path_); }

void FileBrowser::ShowFileName(std::u16string name) {
  file_name_ = std::move(name);
  gui::RefreshAndFlush(*card_);
}

uefi::Result<DirListing> FileBrowser::ReadFolder(const std::u16string& folder) const {
  uefi::Result<DirListing> listing = ListDirectory(volumes(), folder, options_.patterns);
  if (listing && !HasRoomForLines(*listing)) listing = uefi::Error{EFI_OUT_OF_RESOURCES};
  // A drive that has gone says nothing; one that is there but cannot be read says so.
  if (!listing) TellReadingFailed(listing.status());
  return listing;
}

bool FileBrowser::Enter(std::u16string folder) {
  if (folder.size() > kMaxPathLength) return false;
  uefi::Result<DirListing> listing = ReadFolder(folder);
  if (!listing) return false;
  path_ = std::move(folder);
  entries_ = *std::move(listing);
  current_entry_ = 0;
  ShowFileName({});
  gui::RefreshAndFlush(*folder_list_);
  return true;
}

void FileBrowser::ChooseDrive(size_t index) {
  if (index >= drives_.size() || !Enter(drives_[index].name)) return;
  current_drive_ = index;
  gui::FocusNode(*folder_list_);
}

void FileBrowser::ChooseEntry(size_t index) {
  if (index >= entries_.size()) return;
  // The drive may have changed since the list was shown. What is no longer there, or no longer
  // in that row, is not opened: the list shows the folder as it is now instead. The name comes
  // from the drive, so its copy asks for its room first, as does the path below.
  const uefi::Result<std::u16string> chosen = uefi::CopyString(entries_[index].name);
  if (!chosen) return TellReadingFailed(chosen.status());
  if (!Enter(path_)) return;
  if (index >= entries_.size() || entries_[index].name != *chosen) return;
  current_entry_ = index;
  gui::RefreshAndFlush(*folder_list_);
  const uefi::FileInfo& entry = entries_[index];
  if (entry.name == kParentFolder) {
    Enter(ParentOf(path_));
    return;
  }
  // With a backslash behind a folder's name, and the terminator.
  if (!uefi::PoolHasRoom(path_.size() + entry.name.size() + 2, sizeof(char16_t)))
    return TellReadingFailed(EFI_OUT_OF_RESOURCES);
  if (!entry.IsDirectory()) return options_.on_file(path_ + entry.name);
  Enter(path_ + entry.name + u'\\');
}

}  // namespace utilities
