#include "post/boot/image_loader.h"

#include "engine/engine_state.h"
#include "engine/health/boot_repair.h"
#include "post/boot/disks.h"
#include "post/boot/launcher.h"
#include "post/screen/secure_boot_notice.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/disk_io.h"
#include "uefi/protocol/simple_file_system.h"
#include "uefi/protocol/usb_io.h"
#include "uefi/text.h"

namespace post {
namespace {

/// A field with all bits set matches any device.
struct [[gnu::packed]] UsbClassNode {
  static constexpr uefi::NodeKind kKind = uefi::NodeKind::UsbClass;
  uint16_t vendor;
  uint16_t product;
  uint8_t device_class;
  uint8_t subclass;
  uint8_t protocol;
};

/// The serial number follows.
struct UsbWwidNode {
  static constexpr uefi::NodeKind kKind = uefi::NodeKind::UsbWwid;
  uint16_t interface;
  uint16_t vendor;
  uint16_t product;
};

template <typename Field>
bool Accepts(Field wanted, Field actual) {
  return wanted == actual || wanted == static_cast<Field>(-1);
}

/// Empty when the device has none.
std::u16string SerialNumberOf(EFI_USB_IO_PROTOCOL& usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  uefi::PoolPtr<char16_t> text;
  if (device.StrSerialNumber == 0 ||
      EFI_ERROR(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) ||
      size < sizeof(*languages) ||
      EFI_ERROR(
          usb.UsbGetStringDescriptor(&usb, languages[0], device.StrSerialNumber, text.out()))) {
    return {};
  }
  return text.get();
}

bool NamesUsbDevice(const uefi::DevicePathNode& node, EFI_USB_IO_PROTOCOL& usb) {
  EFI_USB_DEVICE_DESCRIPTOR device{};
  if (EFI_ERROR(usb.UsbGetDeviceDescriptor(&usb, &device))) return false;

  if (const auto wanted = node.As<UsbClassNode>()) {
    return Accepts(wanted->vendor, device.IdVendor) && Accepts(wanted->product, device.IdProduct) &&
           Accepts(wanted->device_class, device.DeviceClass) &&
           Accepts(wanted->subclass, device.DeviceSubClass) &&
           Accepts(wanted->protocol, device.DeviceProtocol);
  }
  const auto wanted = node.As<UsbWwidNode>();
  return wanted && wanted->vendor == device.IdVendor && wanted->product == device.IdProduct &&
         uefi::WideTextIn(node.data.subspan(sizeof(UsbWwidNode))) == SerialNumberOf(usb, device);
}

bool HasDefaultBootFile(EFI_HANDLE volume) {
  if (!uefi::HasProtocol(volume, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) return false;
  const uefi::Result<EFI_HANDLE> image = LoadBootImage(PathOfFile(volume, kDefaultBootFile));
  if (image) gBS->UnloadImage(*image);
  return static_cast<bool>(image);
}

/// The file system that the path ends at, or null.
EFI_HANDLE FileSystemAt(const uefi::DevicePath& path) {
  const auto found = uefi::LocateOnPath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, path);
  return found && found->remaining.empty() ? found->handle : nullptr;
}

/// A read makes the drive's driver notice a changed medium.
void WakeMedium(EFI_HANDLE volume) {
  auto* block_io = uefi::ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(volume);
  if (!block_io) return;
  if (const auto block = uefi::PoolBuffer::Allocate(block_io->Media->BlockSize)) {
    block_io->ReadBlocks(block_io, block_io->Media->MediaId, 0, block->size(), block->data());
  }
}

uefi::Result<EFI_HANDLE> LoadOrExplain(const uefi::DevicePath& path) {
  uefi::Result<EFI_HANDLE> image = LoadBootImage(path);
  if (!image) ShowSecureBootViolation(image.status());
  return image;
}

uefi::Result<EFI_HANDLE> LoadDefaultBootFile(const uefi::DevicePath& path) {
  EFI_HANDLE volume = FindRemovableBootFileSystem(path);
  if (!volume) volume = FileSystemAt(path);
  if (!volume) return uefi::Error{EFI_NOT_FOUND};

  const uefi::DevicePath file = PathOfFile(volume, kDefaultBootFile);
  WakeMedium(volume);
  return LoadOrExplain(file);
}

}  // namespace

uefi::DevicePath PathOfFile(EFI_HANDLE volume, std::u16string_view file) {
  return uefi::DevicePath::Of(volume).AppendFile(file);
}

uefi::Result<EFI_HANDLE> LoadBootImage(const uefi::DevicePath& path) {
  EFI_HANDLE image = nullptr;
  const EFI_STATUS status =
      gBS->LoadImage(/*boot_policy=*/true, engine::ImageHandle, path.get(), nullptr, 0, &image);
  if (!EFI_ERROR(status)) return image;
  // With this status the firmware has loaded the image but will not start it.
  if (status == EFI_SECURITY_VIOLATION && image) gBS->UnloadImage(image);
  return uefi::Error{status};
}

uefi::Result<EFI_HANDLE> LoadBootOptionImage(const uefi::DevicePath& path) {
  const std::optional<uefi::DevicePath> full =
      IsShortFormPath(path) ? ExpandHardDrivePath(path) : path;
  if (!full) return uefi::Error{EFI_NOT_FOUND};

  uefi::Result<EFI_HANDLE> image = LoadOrExplain(*full);
  if (!image && !EFI_ERROR(engine::RepairBootDevice(*full))) image = LoadOrExplain(*full);
  return image ? image : LoadDefaultBootFile(*full);
}

EFI_HANDLE FindRemovableBootFileSystem(const uefi::DevicePath& path) {
  const std::optional<uefi::DevicePathNode> node = path.FirstNode();
  if (!node || (node->kind != UsbClassNode::kKind && node->kind != UsbWwidNode::kKind))
    return nullptr;

  for (EFI_HANDLE device : uefi::HandlesWith<EFI_USB_IO_PROTOCOL>()) {
    if (!NamesUsbDevice(*node, *uefi::ProtocolOn<EFI_USB_IO_PROTOCOL>(device))) continue;
    for (const auto& opener : uefi::OpenersOf(device, EFI_DISK_IO_PROTOCOL::kGuid)) {
      if (opener.ControllerHandle && HasDefaultBootFile(opener.ControllerHandle)) {
        return opener.ControllerHandle;
      }
    }
  }
  return nullptr;
}

}  // namespace post
