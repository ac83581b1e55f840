#pragma once

#include "uefi/base.h"

/// The decoder of the UEFI standard's own compression.
struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;
  using Self = EFI_DECOMPRESS_PROTOCOL;

  EFI_STATUS(*GetInfo)
  (Self* self, const void* source, uint32_t source_size, uint32_t* output_size,
   uint32_t* scratch_size);
  EFI_STATUS(*Decompress)
  (Self* self, const void* source, uint32_t source_size, void* output, uint32_t output_size,
   void* scratch, uint32_t scratch_size);
};
