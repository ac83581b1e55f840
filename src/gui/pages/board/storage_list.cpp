#include "gui/pages/board/storage_list.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "gui/pages/board/board_info.h"
#include "platform/storage_wiring.h"
#include "post/board_hooks/processor.h"
#include "post/boot/disk_names.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/disk_info.h"
#include "uefi/protocol/pci_root_bridge_io.h"
#include "uefi/text.h"

namespace gui {
namespace {

using uefi::PciNode;

constexpr PciNode At(uint8_t device, uint8_t function) { return {function, device}; }

bool IsAt(PciNode node, std::optional<PciNode> place) {
  return place && node.device == place->device && node.function == place->function;
}

/// Where one generation of processors has its own SATA controller, and the chipset.
struct Wiring {
  std::optional<PciNode> processor_bridge;
  PciNode chipset_bridge;
  uint64_t m2_strap = 0;
  uint32_t m2_port = 0;
  uint8_t controller_function = 0;
  /// `processor_bridge` is no bridge, but the controller itself.
  bool controller_on_bus_0 = false;
};

/// By `GetCpuGeneration`, from 1.
constexpr Wiring kWirings[] = {
    {At(0x11, 0), At(2, 4), platform::kM2StrapOfGeneration1, 1, 0, true},
    {At(8, 1), At(1, 3), platform::kM2StrapOfGenerations2To4, 3, 2},
    {At(8, 2), At(1, 2), platform::kM2StrapOfGenerations2To4, 1},
    {std::nullopt, At(1, 2)},
    {At(8, 3), At(1, 3), platform::kM2StrapOfGeneration5, 5},
};

/// By `StorageInfoRecord::chipset_bridge`.
constexpr PciNode kChipsetBridges[] = {At(2, 1), At(2, 2), At(2, 3), At(2, 4),
                                       At(2, 5), At(1, 1), At(1, 2), At(1, 3)};

// Offsets in configuration space.
constexpr uint8_t kIdentityOffset = 0x00;
constexpr uint8_t kSubclassOffset = 0x0A;
constexpr uint8_t kSecondaryBusOffset = 0x19;

std::array<std::u16string, kStorageSlotCount> StorageSlotList;

uint8_t ReadConfigByte(uint8_t bus, PciNode place, uint8_t offset) {
  uint8_t value = UINT8_MAX;
  if (auto* root = uefi::Locate<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>())
    root->Pci.Read(root, EfiPciIoWidthUint8,
                   EFI_PCI_ADDRESS(bus, place.device, place.function, offset), 1, &value);
  return value;
}

bool IsInIdeMode(const Wiring& wiring, PciNode bridge) {
  constexpr uint8_t kIdeSubclass = 1;
  if (wiring.controller_on_bus_0 && IsAt(bridge, wiring.processor_bridge))
    return ReadConfigByte(0, bridge, kSubclassOffset) == kIdeSubclass;
  const uint8_t bus = ReadConfigByte(0, bridge, kSecondaryBusOffset);
  return ReadConfigByte(bus, At(0, wiring.controller_function), kSubclassOffset) == kIdeSubclass;
}

std::optional<PciNode> FindChipsetBridge() {
  const auto* info = uefi::Locate<platform::StorageInfoProtocol>();
  if (!info || !info->record || info->record->chipset_bridge >= std::size(kChipsetBridges))
    return std::nullopt;
  return kChipsetBridges[info->record->chipset_bridge];
}

uint64_t IdeSlot(uint32_t channel, uint32_t device, PciNode controller) {
  constexpr uint8_t kSecondIdeFunction = 5;
  constexpr uint64_t kDrivesPerFunction = 4;
  uint64_t slot = device + 2 * uint64_t{channel};
  if (slot == 1 || slot == 2) slot = slot == 1 ? 2 : 1;
  return controller.function == kSecondIdeFunction ? slot + kDrivesPerFunction : slot;
}

uint64_t AhciSlot(const Wiring& wiring, bool on_chipset, uint32_t port) {
  if (on_chipset) return post::PortAt(platform::kChipsetPorts, port);
  const bool in_socket = port == wiring.m2_port && post::StrapReadsLow(wiring.m2_strap) &&
                         post::StrapReadsLow(platform::kM2SataStrap);
  return in_socket ? post::kM2Port : post::PortAt(platform::kProcessorPorts, port);
}

/// What an ATA device answers to IDENTIFY.
class IdentifyData {
 public:
  static std::optional<IdentifyData> Read(EFI_DISK_INFO_PROTOCOL& disk) {
    constexpr uint32_t kMostBytes = 0x10000;
    IdentifyData data;
    uint32_t size = kWords * sizeof(uint16_t);
    EFI_STATUS status = disk.Identify(&disk, data.words_.data(), &size);
    if (status == EFI_BUFFER_TOO_SMALL && size <= kMostBytes) {
      data.words_.resize(std::max<size_t>(kWords, size / sizeof(uint16_t) + 1));
      status = disk.Identify(&disk, data.words_.data(), &size);
    }
    return EFI_ERROR(status) ? std::nullopt : std::optional(data);
  }

  std::u16string Describe() const {
    constexpr uint64_t kGigabyte = 1'000'000'000;
    if (Bit(kConfiguration, kAtapiBit)) return Model() + u" ATAPI";
    return uefi::Format(u"%s (%d.%dGB)", Model(), Bytes() / kGigabyte,
                        Bytes() % kGigabyte / (kGigabyte / 10));
  }

 private:
  static constexpr size_t kWords = 256;
  static constexpr uint64_t kUsualSectorBytes = 512;

  enum Word : size_t {
    kConfiguration = 0,
    kModel = 27,
    kModelEnd = 47,
    kSectors28 = 60,
    kCommandSets = 83,
    kSectors48 = 100,
    kSectorLayout = 106,
    kWordsPerSector = 117,
  };
  static constexpr int kAtapiBit = 15;
  static constexpr int kAddress48Bit = 10;
  /// The sector layout is valid, and says that sectors are longer than usual.
  static constexpr uint16_t kLongSectorMask = 0xD000;
  static constexpr uint16_t kLongSectors = 0x5000;

  bool Bit(Word word, int bit) const { return words_[word] >> bit & 1; }

  uint64_t Number(Word first, size_t count) const {
    uint64_t number = 0;
    while (count-- > 0) number = number << 16 | words_[first + count];
    return number;
  }

  std::u16string Model() const {
    std::u16string model;
    for (size_t word = kModel; word < kModelEnd; ++word) {
      model += static_cast<char16_t>(words_[word] >> 8);
      model += static_cast<char16_t>(words_[word] & 0xFF);
    }
    return std::u16string(uefi::WithoutTrailingBlanks(model.c_str()));
  }

  uint64_t Bytes() const {
    if (!Bit(kCommandSets, kAddress48Bit)) return Number(kSectors28, 2) * kUsualSectorBytes;
    const bool long_sectors = (words_[kSectorLayout] & kLongSectorMask) == kLongSectors;
    return Number(kSectors48, 4) *
           (long_sectors ? Number(kWordsPerSector, 2) * sizeof(uint16_t) : kUsualSectorBytes);
  }

  std::vector<uint16_t> words_ = std::vector<uint16_t>(kWords);
};

/// False when the scan cannot go on.
bool ListDisk(const Wiring& wiring, EFI_HANDLE handle) {
  const uefi::DevicePath path = uefi::DevicePath::Of(handle);
  std::optional<PciNode> bridge = path.Find<PciNode>();
  if (!bridge || !path.Contains(uefi::NodeKind::Sata)) return true;
  PciNode controller = *bridge;
  for (const uefi::DevicePathNode& node : path.Nodes())
    controller = node.As<PciNode>().value_or(controller);

  const bool on_chipset = IsAt(*bridge, wiring.chipset_bridge);
  if (on_chipset ? GetStorageControllerClass(path) & kAddInController
                 : !IsAt(*bridge, wiring.processor_bridge))
    return true;
  if (on_chipset) bridge = FindChipsetBridge();
  if (!bridge) return false;

  auto* disk = uefi::ProtocolOn<EFI_DISK_INFO_PROTOCOL>(handle);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!disk || EFI_ERROR(disk->WhichIde(disk, &channel, &device))) return true;
  const uint64_t slot = IsInIdeMode(wiring, *bridge) ? IdeSlot(channel, device, controller)
                                                     : AhciSlot(wiring, on_chipset, channel);
  if (slot >= kStorageSlotCount) return true;
  if (const auto identity = IdentifyData::Read(*disk)) StorageSlotList[slot] = identity->Describe();
  return true;
}

}  // namespace

void CollectStorageDeviceNames() {
  StorageSlotList = {};
  const size_t generation = post::GetCpuGeneration();
  if (generation > std::size(kWirings)) return;
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_DISK_INFO_PROTOCOL>()) {
    if (!ListDisk(kWirings[generation - 1], handle)) return;
  }
}

std::u16string GetStorageSlotCaption(size_t slot) {
  return kNormalColour +
         (slot == post::kM2Port ? u"M.2: " : uefi::Format(u"SATA6G_%d: ", slot + 1));
}

std::u16string GetStorageDeviceText(size_t slot) {
  const bool filled = slot < kStorageSlotCount && !StorageSlotList[slot].empty();
  return kValueColour + (filled ? StorageSlotList[slot] : u"N/A");
}

uint32_t GetStorageControllerClass(const uefi::DevicePath& disk) {
  constexpr uint16_t kAhciClass = 0x0106;
  constexpr uint16_t kNvmeClass = 0x0108;
  constexpr PciNode kChipsetFunction = At(0, 1);
  constexpr uint32_t kChipsetControllers[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                              0x43B81022, 0x43C81022, 0x43BD1022};

  const auto controller = uefi::LocateOnPath(EFI_PCI_IO_PROTOCOL::kGuid, disk);
  auto* pci = controller ? uefi::ProtocolOn<EFI_PCI_IO_PROTOCOL>(controller->handle) : nullptr;
  if (!pci) return 0;
  uint32_t identity = 0;
  uint16_t device_class = 0;
  pci->Pci.Read(pci, EfiPciIoWidthUint32, kIdentityOffset, 1, &identity);
  pci->Pci.Read(pci, EfiPciIoWidthUint16, kSubclassOffset, 1, &device_class);

  // The controller is the last PCI node of the path.
  std::optional<PciNode> place;
  for (const uefi::DevicePathNode& node : disk.Nodes()) {
    if (const auto pci_node = node.As<PciNode>()) place = pci_node;
  }
  const bool is_chipsets = place && IsAt(*place, kChipsetFunction) &&
                           std::ranges::count(kChipsetControllers, identity) != 0;
  const bool is_add_in = (device_class == kAhciClass || device_class == kNvmeClass) && !is_chipsets;
  return device_class + (is_add_in ? kAddInController : 0);
}

}  // namespace gui
