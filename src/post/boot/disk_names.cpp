#include "post/boot/disk_names.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "platform/hardware.h"
#include "platform/storage_wiring.h"
#include "post/board_hooks/processor.h"
#include "post/boot/boot_options.h"
#include "post/boot/disks.h"
#include "uefi/controller_name.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/disk_info.h"
#include "uefi/protocol/pci_io.h"
#include "uefi/protocol/simple_file_system.h"
#include "uefi/text.h"

namespace post {
namespace {

using uefi::NodeKind;

constexpr size_t kMaxModelLength = 99;

// The board's wiring: the port of each channel.
constexpr uint16_t kIdeModePorts[] = {0, 1, 2, 3, 4, 5, 7, 0};

/// Device and vendor identifiers of the chipset's SATA controllers.
constexpr uint32_t kChipsetControllers[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022,
                                            0x43C81022};

/// Where one of the processor's SATA controllers may reach the M.2 socket: on this channel, when
/// the strap (if there is one) and `kM2SataStrap` both read low.
struct M2Route {
  uint32_t channel;
  std::optional<uint64_t> strap;
};

std::optional<M2Route> M2RouteOf(uefi::PciNode place, uint32_t identity) {
  constexpr uint8_t kEarlyControllerDevice = 0x11;
  if (place.device == kEarlyControllerDevice && place.function == 0)
    return M2Route{1, platform::kM2StrapOfGeneration1};

  const uint32_t device_id = identity >> 16;
  if (place.device != 0 || (device_id != 0x7901 && device_id != 0x7904)) return std::nullopt;
  if (place.function == 2) return M2Route{3, platform::kM2StrapOfGenerations2To4};
  if (place.function != 0) return std::nullopt;
  switch (GetCpuGeneration()) {
    case 3:
    case 4: return M2Route{1, platform::kM2StrapOfGenerations2To4};
    case 5: return M2Route{5, platform::kM2StrapOfGeneration5};
    default: return M2Route{1, std::nullopt};
  }
}

std::optional<uint32_t> ControllerIdentity(const uefi::DevicePath& disk) {
  const auto controller = uefi::LocateOnPath(EFI_PCI_IO_PROTOCOL::kGuid, disk);
  auto* pci = controller ? uefi::ProtocolOn<EFI_PCI_IO_PROTOCOL>(controller->handle) : nullptr;
  uint32_t identity = 0;
  if (!pci || EFI_ERROR(pci->Pci.Read(pci, EfiPciIoWidthUint32, 0, 1, &identity)))
    return std::nullopt;
  return identity;
}

uint16_t AhciPort(uefi::PciNode place, uint32_t identity, uint32_t channel) {
  if (place.device == 0 && place.function == 1 &&
      std::count(std::begin(kChipsetControllers), std::end(kChipsetControllers), identity) > 0) {
    return PortAt(platform::kChipsetPorts, channel);
  }
  const std::optional<M2Route> route = M2RouteOf(place, identity);
  if (!route) return kUnknownPort;
  const bool in_socket = (!route->strap || StrapReadsLow(*route->strap)) &&
                         channel == route->channel && StrapReadsLow(platform::kM2SataStrap);
  return in_socket ? kM2Port : PortAt(platform::kProcessorPorts, channel);
}

}  // namespace

uint16_t PortAt(std::span<const uint16_t> ports, uint64_t index) {
  return index < ports.size() ? ports[index] : kUnknownPort;
}

bool StrapReadsLow(uint64_t strap) {
  return (platform::ReadMmio8(strap) & platform::kStrapLevelBits) == 0;
}

uint16_t FindSataPortForDevice(EFI_HANDLE disk) {
  const uefi::DevicePath path = uefi::DevicePath::Of(disk);
  std::optional<uefi::PciNode> place;
  std::optional<NodeKind> bus;
  for (const uefi::DevicePathNode& node : path.Nodes()) {
    if (node.kind == NodeKind::Pci) place = node.As<uefi::PciNode>();
    if (node.type() == MESSAGING_DEVICE_PATH) bus = node.kind;
  }
  auto* info = uefi::ProtocolOn<EFI_DISK_INFO_PROTOCOL>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!place || !bus || !info || EFI_ERROR(info->WhichIde(info, &channel, &device)))
    return kUnknownPort;

  if (bus == NodeKind::NvmeNamespace) return kUnknownPort;
  if (bus == NodeKind::Atapi) {
    constexpr uint8_t kSecondIdeFunction = 5;
    const uint64_t drive = uint64_t{device} + (place->function == kSecondIdeFunction ? 2 : 0);
    return PortAt(kIdeModePorts, channel + 2 * drive);
  }
  const std::optional<uint32_t> identity = ControllerIdentity(path);
  return identity ? AhciPort(*place, *identity, channel) : kUnknownPort;
}

std::u16string GetDiskModelName(EFI_HANDLE disk) {
  disk = TrimToWholeDisk(disk);
  std::optional<std::u16string> name = uefi::GetControllerName(disk).name;
  for (uefi::DevicePath path = uefi::DevicePath::Of(disk).WithoutLastNode(); !name && !path.empty();
       path = path.WithoutLastNode()) {
    const auto parent = uefi::LocateOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path);
    if (!parent) break;
    name = uefi::GetControllerName(parent->handle, disk).name;
  }
  return std::u16string(uefi::WithoutTrailingBlanks(name.value_or(u"").substr(0, kMaxModelLength)));
}

std::optional<std::u16string> BuildDiskBootOptionName(const uefi::DevicePath& path,
                                                      std::u16string_view description) {
  const std::optional<uefi::DevicePath> full = ExpandHardDrivePath(path);
  if (!full || !uefi::LocateOnPath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, *full)) {
    return uefi::Format(u"%s (Drive not present)", description);
  }
  const auto partition = uefi::LocateOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, *full);
  if (!partition) return std::nullopt;
  const EFI_HANDLE disk = TrimToWholeDisk(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  const std::u16string model = GetDiskModelName(disk);
  const uint16_t port = FindSataPortForDevice(disk);
  if (port == kM2Port) return uefi::Format(u"%s (M.2: %s)", description, model);
  if (port != kUnknownPort)
    return uefi::Format(u"%s (SATA6G_%d: %s)", description, port + 1, model);
  return model.empty() ? std::u16string(description) : uefi::Format(u"%s (%s)", description, model);
}

void DecorateDiskBootOptionNames() {
  for (BootOptionRecord& option : BootOptions) {
    if (!IsShortFormPath(option.devicePath)) continue;
    if (auto name = BuildDiskBootOptionName(option.devicePath, option.description)) {
      option.description = *std::move(name);
    }
  }
}

}  // namespace post
