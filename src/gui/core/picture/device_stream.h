#pragma once

#include <cstdint>
#include <string_view>

#include "uefi/file.h"

namespace gui {

/// An open file of a file-system volume, read with a bound position. Every operation refuses a
/// pointer that does not carry both guard words.
struct DeviceStream {
  static constexpr uint32_t kHeadGuard = 0x4B4D4641;  // "AFMK"
  static constexpr uint32_t kTailGuard = 0x444D5A56;  // "VZMD"
  static constexpr uint32_t kVolumeFile = 3;

  bool IsGuarded() const { return head_guard == kHeadGuard && tail_guard == kTailGuard; }

  uint32_t head_guard = kHeadGuard;
  uint32_t kind = kVolumeFile;
  EFI_HANDLE volume = nullptr;
  uint64_t position = 0;
  /// The bound of seeks and reads.
  uint64_t size = 0;
  /// The same size, as `DeviceStreamGetSize` gives it.
  uint64_t length = 0;
  uefi::File file;
  uefi::FileInfo info;
  uint32_t tail_guard = kTailGuard;
};

/// Where a seek counts from.
enum class SeekFrom : int32_t { Start = 0, Current = 1, End = 2 };

/// Opens "fsN:path" on volume N of the file-system volumes, counted as `LocateHandleBuffer` lists
/// them now. An empty path is the root directory. Null when anything fails, for a directory and
/// for a path of more than 511 characters.
DeviceStream* OpenDevicePath(std::string_view device_name, uint64_t mode);

/// All or nothing: a read that would pass the end gives EFI_END_OF_FILE and reads nothing.
/// `*count` becomes the number of bytes read.
EFI_STATUS DeviceStreamRead(DeviceStream* stream, void* buffer, size_t* count);
/// From the end, only an offset of 0 is taken (EFI_UNSUPPORTED). A position beyond the end, and
/// an unknown `whence`, give EFI_NOT_FOUND and leave the position.
EFI_STATUS DeviceStreamSeek(DeviceStream* stream, int64_t offset, SeekFrom whence);
/// 0 for a pointer without the guard words.
uint64_t DeviceStreamGetSize(const DeviceStream* stream);
/// Closes the file and frees the stream, unless the guard words are missing.
EFI_STATUS DeviceStreamClose(DeviceStream* stream);

}  // namespace gui
