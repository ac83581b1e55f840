#pragma once

// The hand-off blocks that the firmware's early phase leaves in the `HOB_LIST_GUID` table.

#include <cstdint>

#include "uefi/system_table.h"

inline constexpr uint16_t EFI_HOB_TYPE_HANDOFF = 0x0001;
inline constexpr uint16_t EFI_HOB_TYPE_UEFI_CAPSULE = 0x000B;
inline constexpr uint16_t EFI_HOB_TYPE_END_OF_HOB_LIST = 0xFFFF;

inline constexpr uint32_t BOOT_ON_FLASH_UPDATE = 0x12;
inline constexpr uint32_t BOOT_IN_RECOVERY_MODE = 0x20;

struct EFI_HOB_GENERIC_HEADER {
  uint16_t HobType;
  uint16_t HobLength;
  uint32_t Reserved;
};

/// The start of the list's first block.
struct EFI_HOB_HANDOFF_INFO_TABLE {
  EFI_HOB_GENERIC_HEADER Header;
  uint32_t Version;
  uint32_t BootMode;
};

struct EFI_HOB_UEFI_CAPSULE {
  EFI_HOB_GENERIC_HEADER Header;
  EFI_PHYSICAL_ADDRESS BaseAddress;
  uint64_t Length;
};

namespace uefi {

/// The first block; null when the firmware publishes no list.
inline const EFI_HOB_HANDOFF_INFO_TABLE* GetHobList() {
  return static_cast<const EFI_HOB_HANDOFF_INFO_TABLE*>(FindConfigurationTable(HOB_LIST_GUID));
}

/// The first capsule block behind `hob`; null at the end of the list or at a damaged block.
const EFI_HOB_UEFI_CAPSULE* NextCapsuleHob(const EFI_HOB_GENERIC_HEADER* hob);

}  // namespace uefi
