#pragma once

#include "uefi/base.h"

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;
  using Self = EFI_DISK_INFO_PROTOCOL;

  static constexpr EFI_GUID kIdeInterface = "5E948FE3-26D3-42B5-AF17-610287188DEC"_guid;
  static constexpr EFI_GUID kAhciInterface = "9E498932-4ABC-45AF-A34D-0247787BE7C6"_guid;
  static constexpr EFI_GUID kNvmeInterface = "3AB14680-5D3F-4A4D-BCDC-CC380018C7F7"_guid;

  EFI_GUID Interface;
  EFI_STATUS (*Inquiry)(Self* self, void* data, uint32_t* size);
  EFI_STATUS (*Identify)(Self* self, void* data, uint32_t* size);
  EFI_STATUS (*SenseData)(Self* self, void* data, uint32_t* size, uint8_t* count);
  EFI_STATUS (*WhichIde)(Self* self, uint32_t* channel, uint32_t* device);
};
