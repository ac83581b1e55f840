#pragma once

#include "uefi/base.h"

/// The platform configuration database: values that the platform's build or its drivers set.
struct PCD_PROTOCOL {
  static constexpr EFI_GUID kGuid = "11B34006-D85B-4D0A-A290-D5A571310EF7"_guid;

  void* SetSku;
  void* Get8;
  uint16_t (*Get16)(size_t token);
  uint32_t (*Get32)(size_t token);
  void* further_services[27];
};
