// The basic types of the UEFI standard.
//
// Services and protocol members carry no calling-convention marker: the firmware's compiler uses
// the UEFI convention natively, and in the sandbox both sides of every call are our own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"
#include "uefi/status.h"

using EFI_HANDLE = struct EfiHandle*;
using EFI_EVENT = struct EfiEvent*;
using EFI_HII_HANDLE = struct EfiHiiHandle*;
using EFI_STRING_ID = uint16_t;
using EFI_IMAGE_ID = uint16_t;
using EFI_FORM_ID = uint16_t;
using EFI_QUESTION_ID = uint16_t;
using EFI_VARSTORE_ID = uint16_t;
using EFI_PHYSICAL_ADDRESS = uint64_t;
using EFI_LBA = uint64_t;

using EFI_TPL = size_t;
inline constexpr EFI_TPL TPL_APPLICATION = 4;
inline constexpr EFI_TPL TPL_CALLBACK = 8;
inline constexpr EFI_TPL TPL_NOTIFY = 16;
inline constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

struct EFI_TIME {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr int16_t EFI_UNSPECIFIED_TIMEZONE = 0x07FF;

struct EFI_TABLE_HEADER {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t CRC32;
  uint32_t Reserved;
};

/// One node of a device path. The helpers in uefi/device_path.h walk and build whole paths.
struct EFI_DEVICE_PATH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint8_t Type;
  uint8_t SubType;
  uint8_t Length[2];
};
