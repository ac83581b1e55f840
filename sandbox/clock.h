// Time in the sandbox is virtual. It passes only when the firmware waits or polls, so a time-out
// of a minute takes no real time and every run is the same.
#pragma once

#include "uefi/event.h"

namespace sandbox {

/// The time since power-on.
uefi::Duration Now();

/// Lets time pass. Timers that fall due are signalled, and notify if the priority level allows.
void AdvanceClock(uefi::Duration duration);

/// For a device that was polled and had nothing to give: a millisecond passes, and a test that
/// waits for the firmware may take over.
void Idle();

}  // namespace sandbox
