#pragma once

#include "uefi/base.h"

inline constexpr uint32_t EFI_PROGRESS_CODE = 0x00000001;
inline constexpr uint32_t EFI_ERROR_CODE = 0x00000002;
inline constexpr uint32_t EFI_DEBUG_CODE = 0x00000003;
inline constexpr uint32_t EFI_STATUS_CODE_TYPE_MASK = 0x000000FF;
inline constexpr uint32_t EFI_ERROR_MINOR = 0x40000000;
inline constexpr uint32_t EFI_ERROR_MAJOR = 0x80000000;

/// `Size` bytes of data of the kind `Type` follow.
struct EFI_STATUS_CODE_DATA {
  uint16_t HeaderSize;
  uint16_t Size;
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  EFI_STATUS(*ReportStatusCode)
  (uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller,
   const EFI_STATUS_CODE_DATA* data);
};
