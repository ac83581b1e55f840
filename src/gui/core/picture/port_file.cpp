#include "gui/core/picture/port_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "generated/builtin_files.h"
#include "gui/core/picture/packed_file.h"
#include "uefi/handle.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/text.h"

namespace gui {
namespace {

constexpr std::string_view kScheme = "file://";
constexpr std::string_view kVolumePrefix = "fs";
constexpr std::string_view kVolumeEnd = ":\\";
/// No font or picture is larger, and a stray file on some drive must not use up the memory.
constexpr uint64_t kMaxFileSize = 32 * 1024 * 1024;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         uefi::EqualsIgnoringCase(uefi::Widen(text.substr(0, prefix.size())), uefi::Widen(prefix));
}

/// "fsN:\" and at least one more character: N and the path after the "\".
std::optional<std::pair<size_t, std::string_view>> SplitVolumeName(std::string_view rest) {
  if (!StartsWithIgnoringCase(rest, kVolumePrefix)) return std::nullopt;
  const size_t end = rest.find(kVolumeEnd);
  const std::string_view digits = rest.substr(kVolumePrefix.size(), end - kVolumePrefix.size());
  if (end == rest.npos || digits.empty() || end + kVolumeEnd.size() >= rest.size()) {
    return std::nullopt;
  }
  const auto number = uefi::ParseUnsigned(uefi::Widen(digits));
  if (!number || *number > std::numeric_limits<size_t>::max()) return std::nullopt;
  return std::pair{static_cast<size_t>(*number), rest.substr(end + kVolumeEnd.size())};
}

std::string OnVolume(size_t volume, std::string_view path) {
  return std::string(kVolumePrefix) + std::to_string(volume) + std::string(kVolumeEnd) +
         std::string(path);
}

/// The driver's own volume, if it is a file system.
std::optional<size_t> OwnVolume(const std::vector<EFI_HANDLE>& volumes) {
  const auto* image = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(engine::ImageHandle);
  if (!image) return std::nullopt;
  const auto own = std::find(volumes.begin(), volumes.end(), image->DeviceHandle);
  if (own == volumes.end()) return std::nullopt;
  return static_cast<size_t>(own - volumes.begin());
}

/// The named volume first, else the driver's own; then every other one.
DeviceStream* OpenOnVolumes(std::string_view rest, uint64_t mode) {
  const std::vector<EFI_HANDLE> volumes = uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  const auto named = SplitVolumeName(rest);
  const std::string_view path = named ? named->second : rest;
  if (path.empty()) return nullptr;

  std::optional<size_t> first = OwnVolume(volumes);
  if (named) {
    if (DeviceStream* stream = OpenDevicePath(rest, mode)) return stream;
    first = named->first;
  } else if (first) {
    if (DeviceStream* stream = OpenDevicePath(OnVolume(*first, path), mode)) return stream;
  }
  for (size_t volume = 0; volume < volumes.size(); ++volume) {
    if (volume == first) continue;
    if (DeviceStream* stream = OpenDevicePath(OnVolume(volume, path), mode)) return stream;
  }
  return nullptr;
}

/// Flash is scarce, so the built-in files are kept packed. Each is unpacked when it is first
/// opened and kept from then on, as its packed bytes are; empty when that fails.
uefi::ByteView UnpackedBuiltinFile(size_t row) {
  const auto table = resources::BuiltinFileTable();
  static auto& unpacked = *new std::vector<uefi::PoolBuffer>(table.size());
  uefi::PoolBuffer& file = unpacked[row];
  if (file.empty()) file = UnpackFile(table[row].data, kMaxFileSize).value_or({});
  return file.bytes();
}

uint64_t OpenMode(uint16_t flags) {
  return (flags & PortFile::kRead ? EFI_FILE_MODE_READ : 0) |
         (flags & PortFile::kWrite ? EFI_FILE_MODE_WRITE : 0);
}

}  // namespace

PortFile* PortFileOpen(std::string_view name, uint16_t flags) {
  PortFile file = {.open_flags = flags};
  if (StartsWithIgnoringCase(name, kScheme)) {
    file.stream = OpenOnVolumes(name.substr(kScheme.size()), OpenMode(flags));
    if (!file.stream) return nullptr;
    const uint64_t size = DeviceStreamGetSize(file.stream);
    if (size > kMaxFileSize) {
      DeviceStreamClose(file.stream);
      return nullptr;
    }
    file.kind = PortFile::Kind::Volume;
    file.size = static_cast<uint32_t>(size);
  } else {
    const auto builtin = resources::BuiltinFileTable();
    const auto found = std::find_if(builtin.begin(), builtin.end(),
                                    [name](const auto& entry) { return entry.name == name; });
    if (found == builtin.end()) return nullptr;
    const uefi::ByteView bytes = UnpackedBuiltinFile(found - builtin.begin());
    if (bytes.empty()) return nullptr;
    file.data = bytes.data();
    file.size = static_cast<uint32_t>(bytes.size());
  }
  auto* handle = new (std::nothrow) PortFile(file);
  if (!handle && file.stream) DeviceStreamClose(file.stream);
  return handle;
}

PortFile* PortFileOpenRead(std::string_view name) { return PortFileOpen(name, PortFile::kRead); }

size_t PortFileRead(PortFile* file, void* buffer, size_t count) {
  if (!file || count == 0) return 0;
  if (file->kind == PortFile::Kind::Volume) {
    size_t read = count;
    const EFI_STATUS status = DeviceStreamRead(file->stream, buffer, &read);
    return status == EFI_SUCCESS && read == count ? count : 0;
  }
  if (count > file->size - file->position) return 0;
  std::memcpy(buffer, file->data + file->position, count);
  file->position += static_cast<uint32_t>(count);
  return count;
}

EFI_STATUS PortFileSeek(PortFile* file, int64_t offset, SeekFrom whence) {
  if (!file) return EFI_INVALID_PARAMETER;
  if (file->kind == PortFile::Kind::Volume) return DeviceStreamSeek(file->stream, offset, whence);
  int64_t position = 0;
  switch (whence) {
    case SeekFrom::Start: position = offset; break;
    case SeekFrom::Current: position = int64_t{file->position} + offset; break;
    case SeekFrom::End: position = file->size; break;
    default: return EFI_INVALID_PARAMETER;
  }
  if (position < 0 || position > int64_t{file->size}) return EFI_INVALID_PARAMETER;
  file->position = static_cast<uint32_t>(position);
  return EFI_SUCCESS;
}

void PortFileClose(PortFile* file) {
  if (!file) return;
  if (file->kind == PortFile::Kind::Volume) DeviceStreamClose(file->stream);
  delete file;
}

uefi::Result<uefi::PoolBuffer> ReadPortFile(std::string_view name) {
  const PortFileRef file(PortFileOpenRead(name));
  if (!file) return uefi::Error{EFI_NOT_FOUND};
  auto content = uefi::PoolBuffer::Allocate(file->size);
  if (!content) return content;
  if (PortFileRead(file.get(), content->data(), file->size) != file->size) {
    return uefi::Error{EFI_DEVICE_ERROR};
  }
  return content;
}

}  // namespace gui
