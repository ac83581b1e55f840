#pragma once

#include <map>
#include <optional>
#include <string>

#include "sandbox/fault.h"
#include "uefi/device_path.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/simple_file_system.h"

namespace sandbox {

/// Fails writes to files, and changes of their size, with EFI_DEVICE_ERROR before any byte changes.
inline Fault file_write_fault;

/// A partition with a FAT-like file system in memory. Paths use backslashes and ignore case.
class Drive {
 public:
  /// A partition of a stick in a USB port, or of a disk on a SATA port. It stays for good.
  static Drive& AddUsbStick(uint8_t port = 0);
  static Drive& AddDisk(uint16_t port = 0);
  static Drive& Add(uefi::DevicePath path, bool removable);

  EFI_HANDLE handle() const { return handle_; }
  const uefi::DevicePath& path() const { return path_; }

  /// Writes a file, and makes the folders that lead to it.
  void Put(std::u16string_view path, uefi::ByteView content);
  void MakeFolder(std::u16string_view path);
  std::optional<uefi::Bytes> Get(std::u16string_view path) const;
  /// The path of every file, from the root.
  std::vector<std::u16string> Files() const;

  /// Takes the drive's protocols away, as pulling it out does.
  void Unplug();

  std::u16string label = u"SANDBOX";
  uint64_t capacity = uint64_t{1} << 30;
  /// Set `media.ReadOnly` to protect the drive against writing.
  EFI_BLOCK_IO_MEDIA media{};

 private:
  friend class OpenFile;

  struct Entry {
    /// The path as it was spelled when the entry was made.
    std::u16string path;
    bool is_folder;
    uefi::Bytes content = {};
  };
  struct FileSystem : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    Drive* drive;
  };

  Drive(uefi::DevicePath path, bool removable);

  uint64_t FreeSpace() const;

  EFI_HANDLE handle_ = nullptr;
  uefi::DevicePath path_;
  FileSystem file_system_{};
  EFI_BLOCK_IO_PROTOCOL block_io_{};
  /// Keyed by the path in capitals. The root's is empty; all others start with a backslash.
  std::map<std::u16string, Entry> entries_;
};

}  // namespace sandbox
