// Running firmware code that waits, such as POST or a dialog, side by side with a test.
//
//     sandbox::Start([&] { choice = ShowSomeMenu(); });
//     sandbox::Press(SCAN_DOWN);
//     sandbox::Press(u'\r');
//     ASSERT_TRUE(sandbox::RunToEnd());
//
// The two take turns and never run at once. The test has its turn while the firmware waits for an
// event, stalls or polls a device that has nothing to give.
#pragma once

#include <cstddef>
#include <functional>

#include "uefi/event.h"

namespace sandbox {

/// How long, in virtual time, a test waits before it gives up.
inline constexpr uefi::Duration kPatience = uefi::Seconds(30);

/// Begins a run and lets it go on until it first waits. The last run must have returned.
void Start(std::function<void()> firmware);

/// False once the function has returned or has reset the machine.
bool IsRunning();

/// Lets the firmware run until `condition` holds, and says whether it came to that before the run
/// or the time was over. Without a run the clock alone advances, which serves timers.
bool RunUntil(const std::function<bool()>& condition, uefi::Duration limit = kPatience);

void RunFor(uefi::Duration duration);

/// Says whether the run ended in time.
bool RunToEnd(uefi::Duration limit = kPatience);

/// The bytes of the firmware's stacks, which the heap holds here but which are no part of the
/// firmware's pool.
size_t StackBytesInUse();

}  // namespace sandbox
