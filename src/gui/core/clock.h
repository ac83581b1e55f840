#pragma once

#include <cstdint>

namespace gui {

/// Ticks of the time-stamp counter per second, measured at the first call.
uint64_t TscFrequency();
uint64_t TscToMilliseconds(uint64_t ticks);
uint64_t TscToNanoseconds(uint64_t ticks);

/// The time that timers and animations run on.
uint64_t NowMilliseconds();

}  // namespace gui
