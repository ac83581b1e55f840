#pragma once

#include "uefi/base.h"

namespace board {

/// Installs `EFI_IP4_CONFIG_PROTOCOL` on each card that has its successor.
EFI_STATUS InstallIp4Config();

}  // namespace board
