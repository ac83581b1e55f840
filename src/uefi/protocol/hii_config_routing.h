#pragma once

#include "uefi/base.h"

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  using Self = EFI_HII_CONFIG_ROUTING_PROTOCOL;

  EFI_STATUS(*ExtractConfig)
  (Self* self, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS (*ExportConfig)(Self* self, char16_t** results);
  EFI_STATUS (*RouteConfig)(Self* self, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(*BlockToConfig)
  (Self* self, const char16_t* request, const uint8_t* block, size_t block_size,
   char16_t** configuration, const char16_t** progress);
  EFI_STATUS(*ConfigToBlock)
  (Self* self, const char16_t* configuration, uint8_t* block, size_t* block_size,
   const char16_t** progress);
  void* GetAltConfig;
};
