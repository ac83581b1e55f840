#include "uefi/file.h"

#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace uefi {
namespace {

/// Splits a record with a name behind it.
template <typename Named, typename Record>
Result<Named> ParseNamed(const Result<PoolBuffer>& raw) {
  if (!raw) return raw.error();
  ByteReader reader(raw->bytes());
  const auto record = reader.Read<Record>();
  if (!reader.ok()) return Error{EFI_VOLUME_CORRUPTED};
  // The name is as long as the record says, which another driver wrote.
  if (!PoolHasRoom(reader.Rest().size() / sizeof(char16_t) + 1, sizeof(char16_t))) {
    return Error{EFI_OUT_OF_RESOURCES};
  }
  return Named{record, WideTextIn(reader.Rest())};
}

}  // namespace

Result<File> File::OpenRoot(EFI_HANDLE volume) {
  auto* file_system = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  if (file_system == nullptr) return Error{EFI_UNSUPPORTED};
  EFI_FILE_PROTOCOL* root = nullptr;
  const EFI_STATUS status = file_system->OpenVolume(file_system, &root);
  if (EFI_ERROR(status)) return Error{status};
  return File(root);
}

File::~File() {
  if (file_ != nullptr) file_->Close(file_);
}

Result<File> File::Open(const std::u16string& path, uint64_t mode, uint64_t attributes) const {
  EFI_FILE_PROTOCOL* opened = nullptr;
  const EFI_STATUS status = file_->Open(file_, &opened, path.c_str(), mode, attributes);
  if (EFI_ERROR(status)) return Error{status};
  return File(opened);
}

Result<FileInfo> File::Info() const {
  return ParseNamed<FileInfo, EFI_FILE_INFO>(RawInfo(EFI_FILE_INFO::kGuid));
}

Result<VolumeInfo> File::InfoOfVolume() const {
  return ParseNamed<VolumeInfo, EFI_FILE_SYSTEM_INFO>(RawInfo(EFI_FILE_SYSTEM_INFO::kGuid));
}

Result<std::vector<FileInfo>> File::Entries() const {
  if (const EFI_STATUS status = Seek(0); EFI_ERROR(status)) return Error{status};
  std::vector<FileInfo> entries;
  while (true) {
    const Result<PoolBuffer> raw =
        FetchSized([&](size_t* size, void* data) { return file_->Read(file_, size, data); });
    if (raw && raw->empty()) return entries;
    Result<FileInfo> entry = ParseNamed<FileInfo, EFI_FILE_INFO>(raw);
    if (!entry) return entry.error();
    const EFI_STATUS status = AppendFallibly(entries, *std::move(entry));
    if (EFI_ERROR(status)) return Error{status};
  }
}

Result<size_t> File::Read(MutableByteView buffer) const {
  size_t size = buffer.size();
  const EFI_STATUS status = file_->Read(file_, &size, buffer.data());
  if (EFI_ERROR(status)) return Error{status};
  return size;
}

Result<PoolBuffer> File::ReadAll() const {
  const Result<FileInfo> info = Info();
  if (!info) return info.error();
  if (const EFI_STATUS status = Seek(0); EFI_ERROR(status)) return Error{status};
  Result<PoolBuffer> content = PoolBuffer::Allocate(info->FileSize);
  if (!content) return content;
  const Result<size_t> size = Read(content->bytes());
  if (!size) return size.error();
  content->Truncate(*size);
  return content;
}

EFI_STATUS File::Write(ByteView bytes) const {
  size_t size = bytes.size();
  RETURN_IF_ERROR(file_->Write(file_, &size, bytes.data()));
  return size == bytes.size() ? EFI_SUCCESS : EFI_VOLUME_FULL;
}

EFI_STATUS File::Resize(uint64_t size) const {
  const Result<PoolBuffer> info = RawInfo(EFI_FILE_INFO::kGuid);
  if (!info) return info.status();
  if (!WriteAt(info->bytes(), offsetof(EFI_FILE_INFO, FileSize), size)) return EFI_VOLUME_CORRUPTED;
  return file_->SetInfo(file_, &EFI_FILE_INFO::kGuid, info->size(), info->data());
}

EFI_STATUS File::Delete() {
  EFI_FILE_PROTOCOL* file = std::exchange(file_, nullptr);
  return file->Delete(file);
}

Result<PoolBuffer> File::RawInfo(const EFI_GUID& type) const {
  return FetchSized(
      [&](size_t* size, void* data) { return file_->GetInfo(file_, &type, size, data); });
}

}  // namespace uefi
