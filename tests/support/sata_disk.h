#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "uefi/device_path.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/disk_info.h"

namespace test {

/// A whole disk on a SATA port of the sandbox, with a model name that its driver reports. By
/// default it lies under the partition that `sandbox::Drive::AddDisk` makes for the same port.
class SataDisk : EFI_DISK_INFO_PROTOCOL {
 public:
  static constexpr uefi::PciNode kUsualController{.function = 2, .device = 0x1F};

  /// It stays for good. `identity` is the controller's PCI device and vendor identifier.
  static SataDisk& Add(uint16_t port, std::string model = "Sandbox SSD",
                       uefi::PciNode controller = kUsualController, uint32_t identity = 0x29228086);

  bool IsReadable();

  EFI_HANDLE handle = nullptr;
  uefi::DevicePath path;
  /// One gigabyte.
  EFI_BLOCK_IO_MEDIA media{};

 private:
  SataDisk(uint16_t port, std::string model, uefi::PciNode controller, uint32_t identity);

  uint16_t port_;
  std::string model_;
  EFI_BLOCK_IO_PROTOCOL block_io_{};
};

}  // namespace test
