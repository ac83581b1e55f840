#pragma once

#include <functional>
#include <memory>

#include "gui/core/geometry.h"
#include "gui/pages/tree/page_node.h"
#include "utilities/files/volumes.h"

namespace utilities {

/// The card in which a file is picked: the path, the drives on the left, and the entries of the
/// current folder on the right. It starts in the root of the first drive.
class FileBrowser {
 public:
  /// The longest path, without its terminator. A folder that lies deeper is not entered.
  static constexpr size_t kMaxPathLength = 349;

  struct Options {
    VolumeList volumes;
    /// Offers only the USB volumes, by their names, and not all volumes by their labels.
    bool usb_only = false;
    NamePatterns patterns;
    /// Gets the whole path of the file that the user chose.
    std::function<void(const std::u16string& path)> on_file;
    /// Esc in either list.
    std::function<void()> on_cancel;
    /// Room left free above the list of drives; `drive_column()` is there to be filled.
    int drive_column_height = 0;
  };

  /// Adds the card to `page`, whose navigation mode should be `Row`. The browser lives as long as
  /// the page.
  static FileBrowser& AddTo(gui::PageNode& page, gui::Rect place, Options options);

  const VolumeList& volumes() const { return options_.volumes; }
  /// The current folder, with a backslash at its end.
  const std::u16string& path() const { return path_; }

  /// Reads the current folder again. When that fails the list stays as it is.
  void Reload();
  /// Shows the name of a file behind the path, until the folder is read again.
  void ShowFileName(std::u16string name);

  // For `ShowPage`'s focus. Null when there is no drive.
  gui::PageNode* drive_list() const { return drive_list_; }
  gui::PageNode* folder_list() const { return folder_list_; }

  /// The free room above the drives, `kDriveColumnWidth` wide.
  gui::PageNode& drive_column() const { return *drive_column_; }
  static constexpr int kDriveColumnWidth = 216;

 private:
  explicit FileBrowser(Options options);

  void AddLists(gui::Rect place);
  std::vector<std::u16string> DriveLines() const;
  std::vector<std::u16string> EntryLines() const;
  /// The entries of `folder`, with room for their rows, or the failure, which a drive that is there
  /// tells of.
  uefi::Result<DirListing> ReadFolder(const std::u16string& folder) const;
  /// False, and no change, for a folder that lies too deep or cannot be read.
  bool Enter(std::u16string folder);
  void ChooseDrive(size_t index);
  void ChooseEntry(size_t index);

  Options options_;
  std::vector<Volume> drives_;
  size_t current_drive_ = 0;
  std::u16string path_;
  std::u16string file_name_;
  DirListing entries_;
  size_t current_entry_ = 0;
  gui::PageNode* card_ = nullptr;
  gui::PageNode* drive_column_ = nullptr;
  gui::PageNode* drive_list_ = nullptr;
  gui::PageNode* folder_list_ = nullptr;
};

}  // namespace utilities
