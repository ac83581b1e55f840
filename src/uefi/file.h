#pragma once

#include <string>
#include <utility>

#include "uefi/pool.h"
#include "uefi/protocol/simple_file_system.h"

namespace uefi {

struct FileInfo : EFI_FILE_INFO {
  std::u16string name;

  bool IsDirectory() const { return (Attribute & EFI_FILE_DIRECTORY) != 0; }
};

struct VolumeInfo : EFI_FILE_SYSTEM_INFO {
  std::u16string label;
};

/// Owns an open file or directory and closes it.
class File {
 public:
  static constexpr uint64_t kRead = EFI_FILE_MODE_READ;
  static constexpr uint64_t kReadWrite = kRead | EFI_FILE_MODE_WRITE;
  static constexpr uint64_t kCreate = kReadWrite | EFI_FILE_MODE_CREATE;

  /// The root directory of the file system on `volume`.
  static Result<File> OpenRoot(EFI_HANDLE volume);

  File() = default;
  explicit File(EFI_FILE_PROTOCOL* file) : file_(file) {}
  File(File&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
  File& operator=(File&& other) noexcept {
    std::swap(file_, other.file_);
    return *this;
  }
  ~File();

  explicit operator bool() const { return file_ != nullptr; }
  EFI_FILE_PROTOCOL* get() const { return file_; }

  /// Opens `path`, which starts from this directory.
  Result<File> Open(const std::u16string& path, uint64_t mode = kRead,
                    uint64_t attributes = 0) const;

  Result<FileInfo> Info() const;
  Result<VolumeInfo> InfoOfVolume() const;
  /// The entries of a directory, in the file system's order.
  Result<std::vector<FileInfo>> Entries() const;

  /// Reads on from the current position and gives the number of bytes read.
  Result<size_t> Read(MutableByteView buffer) const;
  /// The whole content, whatever the current position is.
  Result<PoolBuffer> ReadAll() const;
  /// Writes on from the current position. Writing only a part is a failure.
  EFI_STATUS Write(ByteView bytes) const;
  EFI_STATUS Seek(uint64_t position) const { return file_->SetPosition(file_, position); }
  EFI_STATUS Resize(uint64_t size) const;
  EFI_STATUS Flush() const { return file_->Flush(file_); }
  /// Deletes the file, which also closes it.
  EFI_STATUS Delete();

 private:
  Result<PoolBuffer> RawInfo(const EFI_GUID& type) const;

  EFI_FILE_PROTOCOL* file_ = nullptr;
};

}  // namespace uefi
