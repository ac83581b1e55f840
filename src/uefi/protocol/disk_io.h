#pragma once

#include "uefi/base.h"

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;
  using Self = EFI_DISK_IO_PROTOCOL;

  uint64_t Revision;
  EFI_STATUS (*ReadDisk)(Self* self, uint32_t media_id, uint64_t offset, size_t size, void* buffer);
  EFI_STATUS(*WriteDisk)
  (Self* self, uint32_t media_id, uint64_t offset, size_t size, const void* buffer);
};
