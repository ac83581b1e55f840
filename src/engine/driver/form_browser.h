#pragma once

#include "uefi/protocol/form_browser2.h"

namespace engine {

/// The interface that the setup browser installs.
extern EFI_FORM_BROWSER2_PROTOCOL FormBrowser2;

/// Drops what the drivers last read of their stores, as a setup run ends.
void ForgetRetrievedText();

/// Uninstalls the form browser that another driver installed earlier, if there is one.
void RemoveOtherFormBrowser();

}  // namespace engine
