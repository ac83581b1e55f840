#include "board/monitor/memory_controller.h"

#include <algorithm>

#include "board/chips.h"
#include "platform/memory_controller.h"
#include "strings/board.h"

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
    {str::Tcl, 19},    {str::Trcdrd, 19}, {str::Trcdwr, 19}, {str::Trp, 19},     {str::Tras, 43},
    {str::Trc, 61},    {str::TrrdS, 4},   {str::TrrdL, 7},   {str::Tfaw, 28},    {str::TwtrS, 4},
    {str::TwtrL, 10},  {str::Twr, 20},    {str::Trfc, 467},  {str::Trfc2, 347},  {str::Trfc4, 214},
    {str::Tcwl, 14},   {str::Trtp, 10},   {str::Tcke, 7},    {str::TrdrdScl, 4}, {str::TwrwrScl, 4},
    {str::Trdwr, 9},   {str::Twrrd, 2},   {str::TwrwrSc, 1}, {str::TwrwrSd, 6},  {str::TwrwrDd, 6},
    {str::TrdrdSc, 1}, {str::TrdrdSd, 4}, {str::TrdrdDd, 4},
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
