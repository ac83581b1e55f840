#include "gui/pages/board/storage_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <list>

#include "board/storage/storage_wiring.h"
#include "board/switches.h"
#include "gui/pages/board/board_info.h"
#include "platform/storage_wiring.h"
#include "sandbox/hardware.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/protocol/disk_info.h"
#include "uefi/protocol/pci_root_bridge_io.h"
#include "uefi/text.h"

namespace gui {
namespace {

using uefi::PciNode;

constexpr PciNode kProcessorBridge = {.function = 3, .device = 8};
constexpr PciNode kChipsetBridge = {.function = 3, .device = 1};
constexpr uint32_t kChipsetIdentity = 0x43C81022;

struct Controller : EFI_PCI_IO_PROTOCOL {
  uint32_t identity;
  uefi::DevicePath path;
};

struct Disk : EFI_DISK_INFO_PROTOCOL {
  uint32_t port;
  std::array<uint16_t, 256> words;
  uefi::DevicePath path;
};

class StorageList : public testing::Test {
 protected:
  StorageList() { sandbox::CpuidLeaves()[0x80000001].ebx = 2 << 28; }

  /// 1000.2 GB, on an AHCI controller.
  Disk& AddDisk(PciNode bridge, uint32_t port, std::string model,
                uint32_t identity = kChipsetIdentity) {
    Controller& controller = controllers.emplace_back();
    controller.identity = identity;
    controller.path.Append(bridge).Append(
        PciNode{.function = 1, .device = identity != kChipsetIdentity});
    controller.Pci.Read = [](EFI_PCI_IO_PROTOCOL* self, auto, uint32_t offset, size_t,
                             void* value) {
      if (offset == 0) *static_cast<uint32_t*>(value) = static_cast<Controller*>(self)->identity;
      if (offset != 0) *static_cast<uint16_t*>(value) = 0x0106;
      return EFI_SUCCESS;
    };
    Install<EFI_PCI_IO_PROTOCOL>(controller);

    Disk& disk = disks.emplace_back();
    disk.port = port;
    (disk.path = controller.path).Append(uefi::SataNode{static_cast<uint16_t>(port), 0xFFFF, 0});
    model.resize(40, ' ');
    for (size_t i = 0; i < 20; ++i) disk.words[27 + i] = model[2 * i] << 8 | model[2 * i + 1];
    disk.words[83] = 1 << 10;
    disk.words[100] = 1'953'525'168 & 0xFFFF;
    disk.words[101] = 1'953'525'168 >> 16;
    disk.Identify = [](EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
      std::memcpy(data, static_cast<Disk*>(self)->words.data(), *size);
      return EFI_SUCCESS;
    };
    disk.WhichIde = [](EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t*) {
      *channel = static_cast<Disk*>(self)->port;
      return EFI_SUCCESS;
    };
    Install<EFI_DISK_INFO_PROTOCOL>(disk);
    return disk;
  }

  template <typename Protocol>
  static void Install(auto& device) {
    EFI_HANDLE handle = nullptr;
    uefi::Install(handle, device.path.get());
    uefi::Install<Protocol>(handle, &device);
  }

  /// The devices of all slots, with '-' for "N/A".
  static std::string Listed() {
    CollectStorageDeviceNames();
    std::string all;
    for (size_t slot = 0; slot < kStorageSlotCount; ++slot) {
      const std::string text =
          uefi::Narrow(GetStorageDeviceText(slot).substr(std::size(kValueColour) - 1));
      all += (slot == 0 ? "" : "|") + (text == "N/A" ? "-" : text);
    }
    return all;
  }

  std::list<Controller> controllers;
  std::list<Disk> disks;
};

TEST_F(StorageList, DisksAppearOnTheirConnectorsWithModelAndSize) {
  board::InstallStorageWiring();
  AddDisk(kChipsetBridge, 0, "Big");
  AddDisk(kChipsetBridge, 4, "Burner").words[0] = 0x8000;
  Disk& long_sectors = AddDisk(kChipsetBridge, 5, "Long");
  long_sectors.words[106] = 0x5000;
  long_sectors.words[117] = 2048;
  Disk& old = AddDisk(kProcessorBridge, 0, "Old");
  old.words[83] = 0;
  old.words[61] = 0x100;
  AddDisk(kChipsetBridge, 1, "On a card", 0x06121B21);
  AddDisk({.function = 2, .device = 0x1F}, 1, "Elsewhere");
  AddDisk(kChipsetBridge, 7, "No connector");
  AddDisk(kProcessorBridge, 0x10000, "No port");
  EXPECT_EQ(Listed(), "Big (1000.2GB)|-|Burner ATAPI|Long (8001.6GB)|Old (8.5GB)|-|-");

  sandbox::SetProcessorSignature(0xA20F10);
  EXPECT_EQ(Listed(), "-|-|-|-|-|-|-");
}

TEST_F(StorageList, AnAddInControllerIsToldFromTheChipsetsOwnByItsClassWord) {
  const Disk& own = AddDisk(kChipsetBridge, 0, "Own");
  const Disk& card = AddDisk(kChipsetBridge, 1, "Card", 0x06121B21);
  EXPECT_EQ(GetStorageControllerClass(own.path), 0x0106u);
  EXPECT_EQ(GetStorageControllerClass(card.path), 0x0106u + kAddInController);
  EXPECT_EQ(GetStorageControllerClass(uefi::DevicePath().Append(kChipsetBridge)), 0u);
}

TEST_F(StorageList, TheStrapsDecideWhetherAPortIsTheM2Socket) {
  board::InstallStorageWiring();
  AddDisk(kProcessorBridge, 5, "A");
  EXPECT_EQ(Listed(), "-|-|-|-|-|-|A (1000.2GB)");
  board::kSwitches.Write(uefi::BytesOf("m2-pcie ").first(8));
  EXPECT_EQ(Listed(), "-|-|-|-|-|A (1000.2GB)|-");
}

TEST_F(StorageList, TheChipsetNeedsAKnownBridgeWhichAlsoTellsIdeMode) {
  AddDisk(kChipsetBridge, 1, "A");
  EXPECT_EQ(Listed(), "-|-|-|-|-|-|-");
  platform::StorageInfoRecord record = {{}, 8};
  const platform::StorageInfoProtocol info = {{}, &record};
  uefi::Publish(&info);
  EXPECT_EQ(Listed(), "-|-|-|-|-|-|-");

  record.chipset_bridge = 0;
  EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL root{};
  root.Pci.Read = [](auto*, auto, uint64_t address, size_t, void* value) {
    *static_cast<uint8_t*>(value) =
        address == EFI_PCI_ADDRESS(0, 2, 1, 0x19) ? 3 : address == EFI_PCI_ADDRESS(3, 0, 0, 0x0A);
    return EFI_SUCCESS;
  };
  uefi::Publish(&root);
  disks.front().port = 3;
  EXPECT_EQ(Listed(), "-|-|-|-|-|-|A (1000.2GB)");
}

}  // namespace
}  // namespace gui
