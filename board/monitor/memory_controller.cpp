#include "board/monitor/memory_controller.h"

#include <algorithm>

#include "board/chips.h"
#include "platform/memory_controller.h"

namespace board {
namespace {

using platform::TimingField;
namespace umc = platform::umc;

constexpr uint64_t kConfigSpace = 0xF8000000;

struct Timing {
  uint16_t prompt;
  uint16_t clocks;
};

/// The modules' own timings, in the order of `TuningSettings::timings`.
constexpr Timing kTimings[] = {
    {2038, 19}, {2183, 19}, {2185, 19}, {2042, 19},  {2044, 43},  {2236, 61},
    {2238, 4},  {2240, 7},  {2242, 28}, {2244, 4},   {2246, 10},  {2248, 20},
    {2250, 0},  {2252, 4},  {2254, 4},  {2256, 467}, {2258, 347}, {2260, 214},
    {2262, 14}, {2264, 10}, {2266, 9},  {2268, 2},   {2270, 1},   {2272, 6},
    {2274, 6},  {2276, 1},  {2278, 4},  {2280, 4},   {2282, 7},
};
static_assert(std::size(kTimings) == sizeof(TuningSettings::timings) / sizeof(uint16_t));

/// Both channels are trained alike, so they share one set of registers.
class MemoryControllers final : public Chip {
 public:
  void Set(const TimingField& field, uint32_t value) {
    registers_[field.offset / sizeof(uint32_t)] |= std::min<uint32_t>(value, field.mask)
                                                   << field.shift;
  }

  uint64_t Read(Register where) override {
    if (where.space == RegisterSpace::Msr) return kConfigSpace | platform::kConfigSpaceEnabled;
    if (where.address == kConfigSpace + umc::kSmnIndex) return index_;
    for (const uint32_t base : {umc::kFirstBase, umc::kSecondBase}) {
      if (index_ - base < sizeof(registers_)) return registers_[(index_ - base) / sizeof(uint32_t)];
    }
    return 0;
  }

  void Write(Register where, uint64_t value) override {
    if (where.address == kConfigSpace + umc::kSmnIndex) index_ = static_cast<uint32_t>(value);
  }

 private:
  uint32_t index_ = 0;
  uint32_t registers_[0x100] = {};
};

MemoryControllers controllers;

}  // namespace

void AttachMemoryControllers(uint32_t memory_mhz, const TuningSettings& tuning) {
  // The bus runs at half the data rate, in thirds of 100 MHz.
  controllers.Set(umc::kClockRatio, (memory_mhz * 3 + 100) / 200);
  for (size_t i = 0; i < std::size(kTimings); ++i) {
    const uint16_t chosen = tuning.timings[i];
    for (const TimingField& field : umc::kFields) {
      if (field.prompt == kTimings[i].prompt)
        controllers.Set(field, chosen != 0 ? chosen : kTimings[i].clocks);
    }
  }
  AttachChip(controllers, RegisterSpace::Msr, platform::kConfigSpaceMsr);
  AttachChip(controllers, RegisterSpace::Memory, kConfigSpace + umc::kSmnIndex);
  AttachChip(controllers, RegisterSpace::Memory, kConfigSpace + umc::kSmnData);
}

}  // namespace board
