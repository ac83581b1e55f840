#pragma once

// Variables that the setup engine shares with the board.

#include "uefi/variable.h"

namespace platform {

/// Defaults for whole variables, each an image of a store of NVAR records (platform/nvar.h).
inline constexpr EFI_GUID kDefaultStoresGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
inline constexpr uefi::Variable kStdDefaults{u"StdDefaults", kDefaultStoresGuid,
                                             uefi::kVolatileBoot};
inline constexpr uefi::Variable kMfgDefaults{u"MfgDefaults", kDefaultStoresGuid,
                                             uefi::kVolatileBoot};

/// The orders that loading the defaults restores. They are optional.
inline constexpr uefi::Variable kDefaultBootOrder{u"DefaultBootOrder",
                                                  "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr uefi::Variable kDefaultDriverOrder{u"DefaultDriverOrder",
                                                    "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
inline constexpr uefi::Variable kDefaultLegacyDevOrder{u"DefaultLegacyDevOrder",
                                                       "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

/// A u64: how many form sets were parsed that the built-in setup data does not cover.
inline constexpr uefi::Variable kDynamicPageCount{
    u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid, uefi::kVolatileBoot};

/// A u64: the number of entries of the health driver that was chosen last.
inline constexpr uefi::Variable kDrvHealthCtrlCnt{
    u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid, uefi::kVolatileBoot};

}  // namespace platform
