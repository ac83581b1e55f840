#pragma once

#include "uefi/base.h"
#include "uefi/protocol/pci_io.h"

/// Only configuration space is declared in full. The widths are those of PCI I/O.
struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
  using Self = EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL;
  using ConfigAccess = EFI_STATUS (*)(Self* self, EFI_PCI_IO_PROTOCOL_WIDTH width, uint64_t address,
                                      size_t count, void* buffer);

  EFI_HANDLE ParentHandle;
  void* PollMem;
  void* PollIo;
  void* Mem[2];
  void* Io[2];
  struct {
    ConfigAccess Read;
    ConfigAccess Write;
  } Pci;
};

constexpr uint64_t EFI_PCI_ADDRESS(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
  return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
}
