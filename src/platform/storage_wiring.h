// How the board's SATA controllers are wired to its connectors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

// The connector of each AHCI port, counted from 0.
inline constexpr uint16_t kChipsetPorts[] = {0, 1, 4, 5, 2, 3, 6, 7};
inline constexpr uint16_t kProcessorPorts[] = {4, 5, 4, 5, 4, 5, 0, 0};

// One port of the processor reaches the M.2 socket while two straps read low: `kM2SataStrap`, and
// one that depends on the processor.
inline constexpr uint64_t kM2SataStrap = 0xFED816D2;
inline constexpr uint64_t kM2StrapOfGeneration1 = 0xFED81676;
inline constexpr uint64_t kM2StrapOfGenerations2To4 = 0xFED8161A;
inline constexpr uint64_t kM2StrapOfGeneration5 = 0xFED8173E;
inline constexpr uint8_t kStrapLevelBits = 0x81;

struct StorageInfoRecord {
  static constexpr uint8_t kNoChipset = 0xFF;

  uint8_t reserved[29];
  /// The bridge on bus 0 that leads to the chipset: functions 1 to 5 of device 2, then functions 1
  /// to 3 of device 1, counted from 0.
  uint8_t chipset_bridge;
};

struct StorageInfoProtocol {
  static constexpr EFI_GUID kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  uint64_t reserved[3];
  const StorageInfoRecord* record;
};
static_assert(offsetof(StorageInfoProtocol, record) == 24);

}  // namespace platform
