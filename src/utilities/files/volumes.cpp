#include "utilities/files/volumes.h"

#include <algorithm>

#include "uefi/device_path.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/text.h"

namespace utilities {
namespace {

constexpr uint64_t kMebibyte = 1 << 20;

/// A disc in a USB drive does not count: nothing can be saved on it.
bool IsOnUsb(EFI_HANDLE volume) {
  const uefi::DevicePath path = uefi::DevicePath::Of(volume);
  bool on_usb = false;
  for (const uefi::DevicePathNode& node : path.Nodes()) {
    if (node.kind == uefi::NodeKind::CdRom) return false;
    if (node.kind == uefi::NodeKind::Usb) {
      on_usb = true;
    } else if (node.type() == MESSAGING_DEVICE_PATH || node.type() == END_DEVICE_PATH_TYPE) {
      break;
    }
  }
  return on_usb;
}

std::optional<uint64_t> SizeInMebibytes(EFI_HANDLE volume) {
  const uefi::Result<uefi::File> root = uefi::File::OpenRoot(volume);
  if (!root) return std::nullopt;
  const uefi::Result<uefi::VolumeInfo> info = root->InfoOfVolume();
  if (!info) return std::nullopt;
  return info->VolumeSize / kMebibyte;
}

EFI_STATUS WriteFromStart(const uefi::File& file, uefi::ByteView content) {
  RETURN_IF_ERROR(file.Seek(0));
  RETURN_IF_ERROR(file.Write(content));
  return file.Flush();
}

}  // namespace

VolumeList RefreshVolumeList() {
  VolumeList volumes;
  size_t usb_count = 0;
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const std::u16string name = uefi::Format(u"fs%d:\\", volumes.size());
    Volume volume{handle, IsOnUsb(handle), name, name, name};
    if (const std::optional<uint64_t> size = SizeInMebibytes(handle)) {
      volume.label = uefi::Format(u"%s [%d MB]", name, *size);
      volume.usb_label = uefi::Format(u"fs%d:\\ [USB %d MB]", usb_count, *size);
    }
    if (volume.on_usb) ++usb_count;
    volumes.push_back(std::move(volume));
  }
  return volumes;
}

std::vector<Volume> UsbVolumes(const VolumeList& volumes) {
  std::vector<Volume> usb = volumes;
  std::erase_if(usb, [](const Volume& volume) { return !volume.on_usb; });
  return usb;
}

uint64_t ParseVolumeIndex(std::u16string_view path) {
  path.remove_prefix(std::min(path.find_first_not_of(u"fs "), path.size()));
  const std::u16string_view digits = path.substr(0, path.find_first_not_of(u"0123456789"));
  return digits.empty() ? 0 : uefi::ParseUnsigned(digits).value_or(UINT64_MAX);
}

uefi::Result<uefi::File> OpenVolumeFile(const VolumeList& volumes, const std::u16string& path,
                                        uint64_t mode) {
  const uint64_t index = ParseVolumeIndex(path);
  const size_t name_start = path.find(u'\\');
  if (index >= volumes.size() || name_start == std::u16string::npos) {
    return uefi::Error{EFI_INVALID_PARAMETER};
  }
  // A path may end in a name that a drive gave.
  const uefi::Result<std::u16string> name =
      uefi::CopyString(std::u16string_view(path).substr(name_start));
  if (!name) return name.error();
  const uefi::Result<uefi::File> root = uefi::File::OpenRoot(volumes[index].handle);
  if (!root) return root.error();
  return root->Open(*name, mode);
}

uefi::Result<uefi::PoolBuffer> ReadWholeFile(const uefi::File& file) {
  uefi::Result<uefi::PoolBuffer> content = file.ReadAll();
  if (content && content->empty()) return uefi::Error{EFI_END_OF_FILE};
  return content;
}

EFI_STATUS WriteWholeFile(uefi::File file, uefi::ByteView content) {
  const uefi::Result<uefi::FileInfo> before = file.Info();
  if (!before) return before.status();
  if (before->IsDirectory()) return EFI_ACCESS_DENIED;
  if (before->FileSize == 0) {
    const EFI_STATUS status = WriteFromStart(file, content);
    if (EFI_ERROR(status)) file.Delete();
    return status;
  }
  // A write that fails part way would leave neither file, so the old one is put back then.
  const uefi::Result<uefi::PoolBuffer> old = file.ReadAll();
  if (!old) return old.status();
  // Claiming the room first makes a full drive refuse before any old byte is overwritten.
  RETURN_IF_ERROR(file.Resize(content.size()));
  const EFI_STATUS status = WriteFromStart(file, content);
  if (EFI_ERROR(status) && !EFI_ERROR(file.Resize(old->size()))) WriteFromStart(file, old->bytes());
  return status;
}

uefi::Result<DirListing> ListDirectory(const VolumeList& volumes, const std::u16string& folder,
                                       NamePatterns patterns) {
  const uefi::Result<uefi::File> directory = OpenVolumeFile(volumes, folder);
  if (!directory) return directory.error();
  uefi::Result<DirListing> listing = directory->Entries();
  if (!listing) return listing;
  std::erase_if(*listing, [&](const uefi::FileInfo& entry) {
    if (entry.IsDirectory()) return entry.name == u".";
    return entry.name.find(patterns.first) == std::u16string::npos &&
           entry.name.find(patterns.second) == std::u16string::npos;
  });
  return listing;
}

void TrimCharacter(std::u16string& text, char16_t c) {
  text.erase(0, std::min(text.find_first_not_of(c), text.size()));
  text.erase(text.find_last_not_of(c) + 1);
}

}  // namespace utilities
