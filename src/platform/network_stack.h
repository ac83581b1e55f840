#pragma once

#include <cstdint>

#include "uefi/variable.h"

namespace platform {

/// Whether the firmware starts its network drivers. A change takes effect at the next start.
struct NetworkStackVar {
  static constexpr uefi::Variable kVariable{
      u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid, uefi::kStoredBoot};

  uint8_t enabled;
  uint8_t reserved[7];
};
static_assert(sizeof(NetworkStackVar) == 8);

}  // namespace platform
