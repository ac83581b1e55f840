#pragma once

#include "uefi/base.h"

namespace board {

/// Connects every device, and makes consoles of the display, the keyboards and the first serial
/// port.
void ConnectDevices();

}  // namespace board
