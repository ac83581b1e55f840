#pragma once

#include "uefi/protocol/hii_config_access.h"

struct EFI_SCREEN_DESCRIPTOR {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  using Self = EFI_FORM_BROWSER2_PROTOCOL;

  EFI_STATUS(*SendForm)
  (Self* self, const EFI_HII_HANDLE* handles, size_t count, const EFI_GUID* form_set,
   EFI_FORM_ID form, const EFI_SCREEN_DESCRIPTOR* screen, EFI_BROWSER_ACTION_REQUEST* request);
  EFI_STATUS(*BrowserCallback)
  (Self* self, size_t* size, char16_t* data, bool retrieve, const EFI_GUID* variable_guid,
   const char16_t* variable_name);
};
