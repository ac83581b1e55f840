#pragma once

#include "board/boot/fast_boot.h"
#include "uefi/base.h"

namespace board {

/// Connects every device, and makes consoles of the display, the keyboards and the first serial
/// port.
void ConnectDevices();

/// Connects the display, the input devices of the plan and the device path of its option; the
/// consoles among them are made consoles as `ConnectDevices` makes them.
void ConnectForFastBoot(const FastBootPlan& plan);

}  // namespace board
