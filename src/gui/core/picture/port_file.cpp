#include "gui/core/picture/port_file.h"

#include <algorithm>
#include <optional>

#include "engine/engine_state.h"
#include "generated/builtin_files.h"
#include "uefi/file.h"
#include "uefi/handle.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/text.h"

namespace gui {
namespace {

constexpr std::u16string_view kScheme = u"file://";
constexpr std::u16string_view kVolumePrefix = u"fs";
constexpr std::u16string_view kVolumeEnd = u":\\";
constexpr size_t kMaxPathLength = 511;
/// No font or picture is larger, and a stray file on some drive must not use up the memory.
constexpr uint64_t kMaxFileSize = 32 * 1024 * 1024;

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  return uefi::EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

/// Removes a leading "fsN:\" from `path` and returns N.
std::optional<uint64_t> TakeVolumeNumber(std::u16string_view& path) {
  const size_t end = path.find(kVolumeEnd);
  if (!StartsWithIgnoringCase(path, kVolumePrefix) || end == path.npos) return std::nullopt;
  const auto number =
      uefi::ParseUnsigned(path.substr(kVolumePrefix.size(), end - kVolumePrefix.size()));
  if (number) path.remove_prefix(end + kVolumeEnd.size());
  return number;
}

/// The volumes to search, the likeliest first.
std::vector<EFI_HANDLE> ListVolumes(std::optional<uint64_t> named) {
  std::vector<EFI_HANDLE> volumes = uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  const auto* image = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(engine::ImageHandle);
  EFI_HANDLE preferred = image ? image->DeviceHandle : nullptr;
  if (named && *named < volumes.size()) preferred = volumes[*named];
  const auto first = std::find(volumes.begin(), volumes.end(), preferred);
  if (first != volumes.end()) std::rotate(volumes.begin(), first, first + 1);
  return volumes;
}

uefi::Result<uefi::PoolBuffer> ReadFromVolumes(std::u16string_view path) {
  const std::optional<uint64_t> named = TakeVolumeNumber(path);
  const std::u16string from_root = u'\\' + std::u16string(path);
  if (path.empty() || from_root.size() > kMaxPathLength) return uefi::Error{EFI_INVALID_PARAMETER};

  for (const EFI_HANDLE volume : ListVolumes(named)) {
    const auto root = uefi::File::OpenRoot(volume);
    if (!root) continue;
    const auto file = root->Open(from_root);
    if (!file) continue;
    const auto info = file->Info();
    if (!info || info->IsDirectory()) continue;
    if (info->FileSize > kMaxFileSize) return uefi::Error{EFI_OUT_OF_RESOURCES};
    return file->ReadAll();
  }
  return uefi::Error{EFI_NOT_FOUND};
}

}  // namespace

uefi::Result<uefi::PoolBuffer> ReadPortFile(std::string_view name) {
  const std::u16string wide_name = uefi::Widen(name);
  if (StartsWithIgnoringCase(wide_name, kScheme)) {
    return ReadFromVolumes(std::u16string_view(wide_name).substr(kScheme.size()));
  }
  for (const resources::BuiltinFile& file : resources::BuiltinFiles()) {
    if (file.name == name) return uefi::PoolBuffer::CopyOf(file.data);
  }
  return uefi::Error{EFI_NOT_FOUND};
}

}  // namespace gui
