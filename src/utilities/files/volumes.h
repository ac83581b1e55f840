// The mounted file systems, and paths such as "fs2:\EFI\x.BMP" that name files on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uefi/file.h"

namespace utilities {

struct Volume {
  EFI_HANDLE handle;
  bool on_usb;
  /// The path of its root, "fs2:\".
  std::u16string name;
  /// The name and, if it can be read, the size: "fs2:\ [64 MB]".
  std::u16string label;
  /// For a list of USB volumes only, which it is numbered among: "fs0:\ [USB 64 MB]".
  std::u16string usb_label;
};

/// A path names a volume by its position here, so it is good only with the list that it came from.
using VolumeList = std::vector<Volume>;

/// The volumes that are mounted now.
VolumeList RefreshVolumeList();

std::vector<Volume> UsbVolumes(const VolumeList& volumes);

/// The number between "fs" and the colon: 0 when there is none, all ones when it is too large.
uint64_t ParseVolumeIndex(std::u16string_view path);

/// Removes every `c` at the start and at the end of `text`.
void TrimCharacter(std::u16string& text, char16_t c);

/// Opens a file or folder. EFI_INVALID_PARAMETER for a path with no such volume or no backslash.
uefi::Result<uefi::File> OpenVolumeFile(const VolumeList& volumes, const std::u16string& path,
                                        uint64_t mode = uefi::File::kRead);

/// The whole content. An empty file is a failure, EFI_END_OF_FILE.
uefi::Result<uefi::PoolBuffer> ReadWholeFile(const uefi::File& file);

/// Makes `content` the whole of a file that is open for writing, and closes it. Succeeds only when
/// every byte has reached the drive. Otherwise a new file is removed again, and an older one is
/// left alone if it is room that lacks.
EFI_STATUS WriteWholeFile(uefi::File file, uefi::ByteView content);

/// A file passes when its name contains either text, in the same case.
struct NamePatterns {
  std::u16string_view first;
  std::u16string_view second;
};

using DirListing = std::vector<uefi::FileInfo>;

/// The subfolders of `folder`, ".." among them, and its files that pass.
uefi::Result<DirListing> ListDirectory(const VolumeList& volumes, const std::u16string& folder,
                                       NamePatterns patterns);

}  // namespace utilities
