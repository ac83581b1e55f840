#include "gui/core/clock.h"

#include <algorithm>

#include "platform/hardware.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1'000;
constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

uint64_t MeasureFrequency() {
  constexpr size_t kOneMillisecond = 1000;
  const uint64_t before = platform::ReadTimeStampCounter();
  gBS->Stall(kOneMillisecond);
  const uint64_t ticks = platform::ReadTimeStampCounter() - before;
  return std::max<uint64_t>(ticks, 1) * kMillisecondsPerSecond;
}

uint64_t TicksTo(uint64_t units_per_second, uint64_t ticks) {
  return static_cast<uint64_t>(__uint128_t{ticks} * units_per_second / TscFrequency());
}

}  // namespace

uint64_t TscFrequency() {
  static const uint64_t frequency = MeasureFrequency();
  return frequency;
}

uint64_t TscToMilliseconds(uint64_t ticks) { return TicksTo(kMillisecondsPerSecond, ticks); }

uint64_t TscToNanoseconds(uint64_t ticks) { return TicksTo(kNanosecondsPerSecond, ticks); }

uint64_t NowMilliseconds() {
  // The first call measures the frequency, which itself takes time.
  TscFrequency();
  return TscToMilliseconds(platform::ReadTimeStampCounter());
}

}  // namespace gui
