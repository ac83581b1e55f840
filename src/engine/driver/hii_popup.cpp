#include "engine/driver/hii_popup.h"

#include "engine/hii_strings.h"
#include "engine/messages.h"
#include "engine/package_strings.h"
#include "strings/driver.h"

namespace engine {
namespace {

using platform::MessageBoxType;

uint16_t TitleOf(EFI_HII_POPUP_STYLE style) {
  switch (style) {
    case EfiHiiPopupStyleInfo: return str::DashboardInformation;
    case EfiHiiPopupStyleWarning: return str::WarningTitle;
    case EfiHiiPopupStyleError: return str::ErrorTitle;
  }
  return 0;
}

MessageBoxType ButtonsOf(EFI_HII_POPUP_TYPE type) {
  switch (type) {
    case EfiHiiPopupTypeOk: return MessageBoxType::Ok;
    case EfiHiiPopupTypeOkCancel: return MessageBoxType::OkCancel;
    // The message box has no third button. No is taken as Cancel, which changes nothing.
    case EfiHiiPopupTypeYesNo:
    case EfiHiiPopupTypeYesNoCancel: return MessageBoxType::YesNo;
  }
  return MessageBoxType::NoButtons;
}

EFI_HII_POPUP_SELECTION SelectionOf(EFI_HII_POPUP_TYPE type, bool agreed) {
  switch (type) {
    case EfiHiiPopupTypeOk: return EfiHiiPopupSelectionOk;
    case EfiHiiPopupTypeOkCancel:
      return agreed ? EfiHiiPopupSelectionOk : EfiHiiPopupSelectionCancel;
    case EfiHiiPopupTypeYesNo: return agreed ? EfiHiiPopupSelectionYes : EfiHiiPopupSelectionNo;
    case EfiHiiPopupTypeYesNoCancel:
      return agreed ? EfiHiiPopupSelectionYes : EfiHiiPopupSelectionCancel;
  }
  return EfiHiiPopupSelectionCancel;
}

EFI_STATUS CreatePopup(EFI_HII_POPUP_PROTOCOL*, EFI_HII_POPUP_STYLE style, EFI_HII_POPUP_TYPE type,
                       EFI_HII_HANDLE handle, EFI_STRING_ID message,
                       EFI_HII_POPUP_SELECTION* selection) {
  const uint16_t title = TitleOf(style);
  const MessageBoxType buttons = ButtonsOf(type);
  if (!title || buttons == MessageBoxType::NoButtons || !handle || message == 0)
    return EFI_INVALID_PARAMETER;
  const uefi::Result<std::u16string> text = ReadHiiString(handle, message);
  if (!text) return text.status() == EFI_OUT_OF_RESOURCES ? text.status() : EFI_INVALID_PARAMETER;

  const uint8_t answer = ShowMessage(OwnText(title), *text, buttons);
  if (answer == platform::kAnswerNone) return EFI_NOT_READY;
  if (selection) *selection = SelectionOf(type, answer == platform::kAnswerOk);
  return EFI_SUCCESS;
}

}  // namespace

constinit EFI_HII_POPUP_PROTOCOL HiiPopup = {EFI_HII_POPUP_PROTOCOL::kRevision, CreatePopup};

}  // namespace engine
