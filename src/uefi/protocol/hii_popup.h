#pragma once

#include "uefi/base.h"

enum EFI_HII_POPUP_STYLE : uint32_t {
  EfiHiiPopupStyleInfo,
  EfiHiiPopupStyleWarning,
  EfiHiiPopupStyleError,
};

enum EFI_HII_POPUP_TYPE : uint32_t {
  EfiHiiPopupTypeOk,
  EfiHiiPopupTypeOkCancel,
  EfiHiiPopupTypeYesNo,
  EfiHiiPopupTypeYesNoCancel,
};

enum EFI_HII_POPUP_SELECTION : uint32_t {
  EfiHiiPopupSelectionOk,
  EfiHiiPopupSelectionCancel,
  EfiHiiPopupSelectionYes,
  EfiHiiPopupSelectionNo,
};

/// Lets a driver ask the user something from inside its form callbacks, in the browser's own look.
struct EFI_HII_POPUP_PROTOCOL {
  static constexpr EFI_GUID kGuid = "4311EDC0-6054-46D4-9E40-893EA952FCCC"_guid;
  static constexpr uint64_t kRevision = 1;
  using Self = EFI_HII_POPUP_PROTOCOL;

  uint64_t Revision;
  EFI_STATUS(*CreatePopup)
  (Self* self, EFI_HII_POPUP_STYLE style, EFI_HII_POPUP_TYPE type, EFI_HII_HANDLE handle,
   EFI_STRING_ID message, EFI_HII_POPUP_SELECTION* selection);
};
static_assert(sizeof(EFI_HII_POPUP_PROTOCOL) == 16);
