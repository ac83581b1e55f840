#pragma once

#include <cstdint>

#include "platform/setup_variable.h"

namespace platform {

/// The board's lighting. Each mode is 0 for off and 1 for on.
struct SetupLedData {
  static constexpr char16_t kName[] = u"SetupLedData";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uefi::Variable kVariable{kName, kGuid};

  uint8_t while_running;
  uint8_t reserved[2];
  uint8_t while_asleep;
};
static_assert(sizeof(SetupLedData) == 4);

}  // namespace platform
