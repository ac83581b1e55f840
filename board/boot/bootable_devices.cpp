#include "board/boot/bootable_devices.h"

#include "board/legacy/legacy_bios.h"
#include "platform/boot_manager.h"
#include "uefi/controller_name.h"
#include "uefi/file.h"
#include "uefi/firmware_volume.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/text.h"

namespace board {
namespace {

using uefi::DevicePath;
using uefi::NodeKind;

constexpr char16_t kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

const char16_t* MediumName(const DevicePath& path) {
  if (path.Contains(NodeKind::CdRom)) return u"CD/DVD";
  if (path.Contains(NodeKind::Usb)) return u"USB";
  if (path.Contains(NodeKind::NvmeNamespace)) return u"NVMe";
  if (path.Contains(NodeKind::Sata)) return u"SATA";
  return u"Disk";
}

/// The name that a driver gives the disk that holds the volume, as setup's drive pages show it.
std::u16string DiskName(const DevicePath& volume) {
  const DevicePath whole = volume.Contains(NodeKind::HardDrive) || volume.Contains(NodeKind::CdRom)
                               ? volume.WithoutLastNode()
                               : volume;
  const auto disk = uefi::LocateOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, whole);
  if (!disk) return {};
  std::optional<std::u16string> name = uefi::GetControllerName(disk->handle).name;
  for (DevicePath path = DevicePath::Of(disk->handle).WithoutLastNode(); !name && !path.empty();
       path = path.WithoutLastNode()) {
    const auto parent = uefi::LocateOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path);
    if (!parent) break;
    name = uefi::GetControllerName(parent->handle, disk->handle).name;
  }
  return std::u16string(uefi::WithoutTrailingBlanks(name.value_or(u"")));
}

std::optional<BootableDevice> Examine(EFI_HANDLE volume) {
  DevicePath path = DevicePath::Of(volume);
  const auto root = uefi::File::OpenRoot(volume);
  if (path.empty() || !root || !root->Open(kDefaultLoader)) return std::nullopt;

  const auto info = root->InfoOfVolume();
  std::u16string label = info ? info->label : u"";
  if (label.empty()) label = DiskName(path);
  if (label.empty()) label = u"Unnamed";
  return BootableDevice{uefi::Format(u"UEFI: %s (%s)", label, MediumName(path)),
                        path.AppendFile(kDefaultLoader)};
}

}  // namespace

std::vector<BootableDevice> FindBootableDevices() {
  std::vector<BootableDevice> devices;
  std::vector<BootableDevice> removable;
  for (EFI_HANDLE volume : uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (const auto device = Examine(volume)) {
      (device->path.Contains(NodeKind::Usb) ? removable : devices).push_back(*device);
    }
  }
  devices.insert(devices.end(), removable.begin(), removable.end());
  for (BootableDevice& legacy : LegacyDeviceClasses()) devices.push_back(std::move(legacy));

  if (EFI_HANDLE volume = uefi::FindVolumeWithFile(platform::kShellFile)) {
    devices.push_back({u"UEFI: Built-in EFI Shell",
                       DevicePath::Of(volume).Append(NodeKind::FirmwareFile,
                                                     uefi::BytesOf(platform::kShellFile))});
  }
  return devices;
}

}  // namespace board
