#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/variable.h"

namespace platform {

/// The board's overclocking settings. The named fields are those that the dashboard's tuning modes
/// stand for; the reserved ranges are free for the board's own items.
struct OcmrSettings {
  static constexpr char16_t kName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
  static constexpr EFI_GUID kGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
  static constexpr uefi::Variable kVariable{kName, kGuid};

  uint8_t reserved_0[15];
  uint8_t performance_boost;
  uint8_t reserved_16[4];
  uint8_t power_saving;
};
static_assert(offsetof(OcmrSettings, performance_boost) == 15);
static_assert(offsetof(OcmrSettings, power_saving) == 20);

}  // namespace platform
