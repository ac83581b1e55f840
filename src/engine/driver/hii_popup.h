#pragma once

#include "uefi/protocol/hii_popup.h"

namespace engine {

/// The interface through which other drivers' form callbacks ask the user something. It shows the
/// POST manager's message box, which is the graphical one while setup runs.
extern EFI_HII_POPUP_PROTOCOL HiiPopup;

}  // namespace engine
