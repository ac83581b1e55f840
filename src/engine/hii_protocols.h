#pragma once

#include <string>

#include "uefi/protocol/hii_config_routing.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/protocol/hii_font.h"
#include "uefi/protocol/hii_image.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/protocol/unicode_collation.h"
#include "uefi/result.h"

namespace engine {

struct HiiProtocols {
  EFI_HII_FONT_PROTOCOL* font = nullptr;
  EFI_HII_DATABASE_PROTOCOL* database = nullptr;
  EFI_HII_STRING_PROTOCOL* string = nullptr;
  EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = nullptr;
  EFI_HII_IMAGE_PROTOCOL* image = nullptr;
};

/// All set once LocateHiiProtocols has succeeded, without which the driver does not start.
inline HiiProtocols Hii;

/// Finds those of the font, database, string and routing protocols that are still missing, and
/// returns the first failure.
EFI_STATUS LocateHiiProtocols();

/// Looks for all five protocols once, as the driver is entered, whether or not they are there.
void LocateLibraryProtocols();

/// The handle of the driver that published a package list.
uefi::Result<EFI_HANDLE> GetPackageListDriver(EFI_HII_HANDLE handle);

/// The device path of that driver as text; empty when it has none.
std::u16string GetPackageListPathText(EFI_HII_HANDLE handle);

/// The collation protocol in its present form, or else in the older one, which has its layout.
uefi::Result<EFI_UNICODE_COLLATION_PROTOCOL*> LocateUnicodeCollation();

}  // namespace engine
