/*
 * Publishes SATA disks with the protocols needed to find, identify and name them. A disk hangs off
 * a PCI controller that is made on first use of its place and shared by later disks there, and a
 * small driver of its own supplies its name. The objects are kept in lists from the sandbox, whose
 * elements never move, because the installed protocols point straight at them.
 */
#include "tests/support/sata_disk.h"

#include <cstring>
#include <list>
#include <memory>

#include "sandbox/machine.h"
#include "uefi/handle.h"
#include "uefi/protocol/component_name.h"
#include "uefi/protocol/pci_io.h"
#include "uefi/text.h"

namespace test {
namespace {

struct Controller : EFI_PCI_IO_PROTOCOL {
  uefi::DevicePath path;
  uint32_t identity;
  EFI_HANDLE handle;
};

struct NamingDriver : EFI_COMPONENT_NAME2_PROTOCOL {
  std::u16string name;
};

Controller& ControllerAt(uefi::PciNode place, uint32_t identity) {
  const auto path =
      uefi::DevicePath().Append(uefi::AcpiNode{uefi::AcpiNode::kPciRoot, 0}).Append(place);
  auto& controllers = sandbox::The<std::list<Controller>>();
  for (Controller& controller : controllers) {
    // The first disk at a place settles the controller's identity; a different one passed later is
    // ignored.
    if (controller.path == path) return controller;
  }
  Controller& controller = controllers.emplace_back(Controller{{}, path, identity, nullptr});
  // Answers with the same four bytes whatever the offset, width or count, so the caller's buffer
  // must hold at least four.
  controller.Pci.Read = [](EFI_PCI_IO_PROTOCOL* self, auto, uint32_t, size_t, void* value) {
    std::memcpy(value, &static_cast<Controller*>(self)->identity, sizeof(uint32_t));
    return EFI_SUCCESS;
  };
  uefi::Install(controller.handle, controller.path.get());
  uefi::Install<EFI_PCI_IO_PROTOCOL>(controller.handle, &controller);
  return controller;
}

void NameChild(EFI_HANDLE controller, EFI_HANDLE child, std::u16string name) {
  NamingDriver& driver =
      sandbox::The<std::list<NamingDriver>>().emplace_back(NamingDriver{{}, std::move(name)});
  // Ignores the handles and the language, since each of these drivers names a single child.
  driver.GetControllerName = [](auto* self, EFI_HANDLE, EFI_HANDLE, const char*,
                                const char16_t** text) {
    *text = static_cast<NamingDriver*>(self)->name.c_str();
    return EFI_SUCCESS;
  };
  EFI_HANDLE agent = nullptr;
  uefi::Install<EFI_COMPONENT_NAME2_PROTOCOL>(agent, &driver);
  void* pci = nullptr;
  // The interface itself is not used. Opening it this way records `agent` as the driver that
  // manages `child` on this controller, which is how a search through the open-protocol
  // information gets to the name.
  gBS->OpenProtocol(controller, &EFI_PCI_IO_PROTOCOL::kGuid, &pci, agent, child,
                    EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
}

}  // namespace

SataDisk& SataDisk::Add(uint16_t port, std::string model, uefi::PciNode controller,
                        uint32_t identity) {
  return *sandbox::The<std::list<std::unique_ptr<SataDisk>>>().emplace_back(
      new SataDisk(port, std::move(model), controller, identity));
}

SataDisk::SataDisk(uint16_t port, std::string model, uefi::PciNode place, uint32_t identity)
    : EFI_DISK_INFO_PROTOCOL{}, port_(port), model_(std::move(model)) {
  // The model takes words 27 to 46 of the ATA identify data, hence byte 54 and 40 bytes.
  constexpr size_t kModelOffset = 54;
  constexpr size_t kModelLength = 40;
  // Pads a short model with spaces and cuts a long one.
  model_.resize(kModelLength, ' ');
  Interface = kAhciInterface;
  Identify = [](EFI_DISK_INFO_PROTOCOL* self, void* data, uint32_t* size) {
    auto* bytes = static_cast<char*>(std::memset(data, 0, *size));
    // ATA strings have the two bytes of each word swapped, so "ABCD" is stored as "BADC". The
    // buffer has to reach at least byte 94.
    for (size_t i = 0; i < kModelLength; ++i)
      bytes[kModelOffset + (i ^ 1)] = static_cast<SataDisk*>(self)->model_[i];
    return EFI_SUCCESS;
  };
  WhichIde = [](EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) {
    *channel = static_cast<SataDisk*>(self)->port_;
    *device = 0;
    return EFI_SUCCESS;
  };

  media.MediaPresent = true;
  media.BlockSize = 512;
  // The index of the last block, not their number: 2^21 blocks of 512 bytes make 1 GiB.
  media.LastBlock = (1 << 21) - 1;
  block_io_.Media = &media;
  // Reports success without touching the buffer, so a read with a null buffer works.
  block_io_.ReadBlocks = [](auto*, uint32_t, EFI_LBA, size_t, void*) { return EFI_SUCCESS; };

  const Controller& controller = ControllerAt(place, identity);
  path = controller.path;
  path.Append(uefi::SataNode{port, 0xFFFF, 0});
  uefi::Install(handle, path.get());
  uefi::Install(handle, &block_io_);
  uefi::Install<EFI_DISK_INFO_PROTOCOL>(handle, this);
  // `model_` is padded by now, so the name has its trailing spaces too.
  NameChild(controller.handle, handle, uefi::Widen(model_));
}

bool SataDisk::IsReadable() {
  // Calls through the protocol's pointer, so a function put in its place decides the answer.
  return block_io_.ReadBlocks(&block_io_, 0, 0, 0, nullptr) == EFI_SUCCESS;
}

}  // namespace test
