// A fast boot prepares only what booting the first option needs. When that option does not start,
// the boot phase connects everything and runs the full POST.
#pragma once

#include <optional>

#include "uefi/device_path.h"

namespace board {

/// Which input devices a fast boot prepares, as the Boot tab offers them.
enum class FastBootInput : uint8_t { All = 0, Keyboards = 1, None = 2 };

struct FastBootPlan {
  /// The device path of the first option of `BootOrder`.
  uefi::DevicePath path;
  FastBootInput input;
};

/// What to connect for a fast boot, when the Boot tab asks for one and nothing else stands in the
/// way: no other way through POST asked for, no `BootNext`, and an active first option.
std::optional<FastBootPlan> PlanFastBoot();

/// True for a path that names a partition by its place on whichever disk holds it.
bool StartsAtPartition(const uefi::DevicePath& path);

/// Offers `BootFlowStartProtocol`, which starts the option in `BootCurrent` with `image` as its
/// parent.
EFI_STATUS InstallFastBootStarter(EFI_HANDLE image);

}  // namespace board
