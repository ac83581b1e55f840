#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

/// What every ACPI table begins with.
struct [[gnu::packed]] EFI_ACPI_DESCRIPTION_HEADER {
  char Signature[4];
  uint32_t Length;
  uint8_t Revision;
  uint8_t Checksum;  ///< Makes the bytes of the table add up to 0.
  char OemId[6];
  char OemTableId[8];
  uint32_t OemRevision;
  char CreatorId[4];
  uint32_t CreatorRevision;
};
static_assert(sizeof(EFI_ACPI_DESCRIPTION_HEADER) == 36);

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;
  using Self = EFI_ACPI_TABLE_PROTOCOL;

  /// Installs a copy of the table.
  EFI_STATUS (*InstallAcpiTable)(Self* self, const void* table, size_t size, size_t* key);
  EFI_STATUS (*UninstallAcpiTable)(Self* self, size_t key);
};
