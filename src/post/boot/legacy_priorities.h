#pragma once

// The ranks in the CSM's table, which decide the device that `LegacyBoot` starts.

#include <cstddef>
#include <cstdint>
#include <span>

#include "post/boot/boot_options.h"

namespace post {

/// Ranks the enabled devices of the legacy options in `remaining`, or of `option` without any.
EFI_STATUS SetBbsPrioritiesForOrder(const BootOptionRecord& option,
                                    std::span<const uint16_t> remaining);

/// Ranks one of the option's `legacyDevices` first, then the enabled devices of all `BootOrder`.
EFI_STATUS SetBbsPrioritiesForDevice(const BootOptionRecord& option, size_t device);

}  // namespace post
