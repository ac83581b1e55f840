#pragma once

#include <functional>

#include "uefi/base.h"

namespace gui {

/// Lends the screen and the pointer to whatever `launch` starts. If that returns, setup gets its
/// resolution and its picture back. Gives the status of `launch`.
EFI_STATUS LaunchFromSetup(const std::function<EFI_STATUS()>& launch);

}  // namespace gui
