#pragma once

#include "uefi/base.h"

struct EFI_FONT_INFO;

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  using Self = EFI_HII_STRING_PROTOCOL;

  EFI_STATUS(*NewString)
  (Self* self, EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
   const char16_t* language_name, const char16_t* text, const EFI_FONT_INFO* font);
  EFI_STATUS(*GetString)
  (Self* self, const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id, char16_t* text,
   size_t* size, EFI_FONT_INFO** font);
  EFI_STATUS(*SetString)
  (Self* self, EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language, const char16_t* text,
   const EFI_FONT_INFO* font);
  EFI_STATUS (*GetLanguages)(Self* self, EFI_HII_HANDLE handle, char* languages, size_t* size);
  EFI_STATUS(*GetSecondaryLanguages)
  (Self* self, EFI_HII_HANDLE handle, const char* primary, char* languages, size_t* size);
};
