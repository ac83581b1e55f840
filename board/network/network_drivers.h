#pragma once

#include "uefi/base.h"

namespace board {

/// Gives each network card what the internet update expects of it, or takes the network drivers off
/// the cards when `NetworkStackVar` says so.
EFI_STATUS StartNetworkDrivers();

}  // namespace board
