#pragma once

#include "uefi/base.h"

/// Both revisions have this layout. The first takes three-letter languages such as "eng".
struct EFI_COMPONENT_NAME_PROTOCOL {
  static constexpr EFI_GUID kGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
  using Self = EFI_COMPONENT_NAME_PROTOCOL;

  EFI_STATUS (*GetDriverName)(Self* self, const char* language, const char16_t** name);
  EFI_STATUS(*GetControllerName)
  (Self* self, EFI_HANDLE controller, EFI_HANDLE child, const char* language,
   const char16_t** name);
  const char* SupportedLanguages;
};

struct EFI_COMPONENT_NAME2_PROTOCOL : EFI_COMPONENT_NAME_PROTOCOL {
  static constexpr EFI_GUID kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
};
