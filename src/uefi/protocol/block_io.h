#pragma once

#include "uefi/base.h"

struct EFI_BLOCK_IO_MEDIA {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  EFI_LBA LastBlock;
};
static_assert(sizeof(EFI_BLOCK_IO_MEDIA) == 32);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;
  using Self = EFI_BLOCK_IO_PROTOCOL;

  uint64_t Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS (*Reset)(Self* self, bool extended_verification);
  EFI_STATUS (*ReadBlocks)(Self* self, uint32_t media_id, EFI_LBA block, size_t size, void* buffer);
  EFI_STATUS(*WriteBlocks)
  (Self* self, uint32_t media_id, EFI_LBA block, size_t size, const void* buffer);
  EFI_STATUS (*FlushBlocks)(Self* self);
};
