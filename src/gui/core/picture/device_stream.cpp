#include "gui/core/picture/device_stream.h"

#include <new>
#include <optional>

#include "uefi/handle.h"

namespace gui {
namespace {

constexpr size_t kMaxPathLength = 511;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

/// The number that starts at the first digit of `name`.
std::optional<size_t> VolumeNumber(std::string_view name) {
  size_t digit = 0;
  while (digit < name.size() && !IsDigit(name[digit])) ++digit;
  if (digit == name.size()) return std::nullopt;
  size_t number = 0;
  for (; digit < name.size() && IsDigit(name[digit]); ++digit) {
    if (number > (SIZE_MAX - 9) / 10) return std::nullopt;
    number = number * 10 + static_cast<size_t>(name[digit] - '0');
  }
  return number;
}

}  // namespace

DeviceStream* OpenDevicePath(std::string_view device_name, uint64_t mode) {
  const std::vector<EFI_HANDLE> volumes = uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  const size_t colon = device_name.find(':');
  if (colon == device_name.npos) return nullptr;
  const std::optional<size_t> number = VolumeNumber(device_name.substr(0, colon));
  if (!number || *number >= volumes.size()) return nullptr;

  const std::string_view path = device_name.substr(colon + 1);
  if (path.size() > kMaxPathLength) return nullptr;
  // Each 8-bit character is widened as it stands.
  std::u16string wide_path = path.empty() ? u"\\" : std::u16string(path.begin(), path.end());

  const auto root = uefi::File::OpenRoot(volumes[*number]);
  if (!root) return nullptr;
  auto file = root->Open(wide_path, mode);
  if (!file) return nullptr;
  auto info = file->Info();
  if (!info || info->IsDirectory()) return nullptr;

  auto* stream = new (std::nothrow) DeviceStream;
  if (!stream) return nullptr;
  stream->volume = volumes[*number];
  stream->size = stream->length = info->FileSize;
  stream->file = std::move(*file);
  stream->info = std::move(*info);
  return stream;
}

EFI_STATUS DeviceStreamRead(DeviceStream* stream, void* buffer, size_t* count) {
  if (!stream || !stream->IsGuarded() || !count) return EFI_INVALID_PARAMETER;
  if (*count > stream->size || stream->position > stream->size - *count) return EFI_END_OF_FILE;
  const auto read = stream->file.Read({static_cast<uint8_t*>(buffer), *count});
  if (!read) return read.status();
  *count = *read;
  stream->position += *read;
  return EFI_SUCCESS;
}

EFI_STATUS DeviceStreamSeek(DeviceStream* stream, int64_t offset, SeekFrom whence) {
  if (!stream || !stream->IsGuarded()) return EFI_INVALID_PARAMETER;
  uint64_t position = 0;
  switch (whence) {
    case SeekFrom::Start: position = static_cast<uint64_t>(offset); break;
    case SeekFrom::Current: position = stream->position + static_cast<uint64_t>(offset); break;
    case SeekFrom::End:
      if (offset != 0) return EFI_UNSUPPORTED;
      position = stream->size;
      break;
    default: return EFI_NOT_FOUND;
  }
  // A negative offset that passes the start wraps around, beyond the end.
  if (position > stream->size) return EFI_NOT_FOUND;
  if (const EFI_STATUS status = stream->file.Seek(position); EFI_ERROR(status)) return status;
  stream->position = position;
  return EFI_SUCCESS;
}

uint64_t DeviceStreamGetSize(const DeviceStream* stream) {
  return stream && stream->IsGuarded() ? stream->length : 0;
}

EFI_STATUS DeviceStreamClose(DeviceStream* stream) {
  if (!stream || !stream->IsGuarded()) return EFI_INVALID_PARAMETER;
  // The freed block no longer passes for a stream.
  stream->head_guard = stream->tail_guard = 0;
  delete stream;
  return EFI_SUCCESS;
}

}  // namespace gui
