/*
 * Reduces a five-point curve to the two or three points that are programmed and writes them
 * through a CurveWriter bound to one fan. Slope turns the distance between two points into the
 * chip's unit, and the writer sets the ends, the first slope and at most one bend before it
 * latches a preset or Manual curve. SetFanDrive works apart from this, on memory-mapped pins
 * instead of the chip's driver.
 */
#include "platform/fans/chip_programming.h"

#include <algorithm>

#include "platform/fans/chip_registers.h"
#include "platform/hardware.h"
#include "platform/hardware_monitor.h"
#include "uefi/handle.h"

namespace platform {
namespace {

using namespace fan_chip;

constexpr uint8_t kSteepest = kSlopeMask;

struct CurvePoint {
  uint8_t temperature;
  uint8_t duty;
};

CurvePoint PointOf(const FanCurveBlock& curve, size_t index) {
  return {static_cast<uint8_t>(curve.temperature[index]), static_cast<uint8_t>(curve.duty[index])};
}

CurvePoint AtFullDuty(CurvePoint point) { return {point.temperature, kFullDuty}; }

/// In eighths of a duty step per degree.
uint8_t Slope(CurvePoint from, CurvePoint to) {
  const int rise = to.duty - from.duty;
  const int run = to.temperature - from.temperature;
  // The first test also keeps the divisions below from dividing by zero. More than 15 whole steps
  // per degree would not fit in the seven bits of a slope.
  if (run <= 0 || rise / run > kSteepest / 8) return kSteepest;
  // A rise of 50 over 20 degrees is 2.5 steps per degree: 2 * 8 = 16, and 500 / 125 = 4 fills the
  // low three bits, giving 20.
  const int thousandths = rise * 1000 / run % 1000;
  return static_cast<uint8_t>((rise / run * 8) | (thousandths / 125));
}

/// The chip depends on the order of these writes.
class CurveWriter {
 public:
  CurveWriter(const FanChipAccessProtocol& chip, size_t fan) : chip_(chip), fan_(fan) {}

  void ProgramFanFullSpeed() const {
    Write(fan_.OffTemperature(), kNeverOff);
    Write(fan_.FirstDuty(), kFullDuty);
    SetOnlySlopeChange(0);
  }

  void ProgramFanCurveTwoPoint(CurvePoint first, CurvePoint last) const {
    StartPreset(first, last, Slope(first, last));
    SetOnlySlopeChange(0);
    Latch();
  }

  void ProgramFanCurveThreePoint(CurvePoint first, CurvePoint middle, CurvePoint last) const {
    const uint8_t slope = Slope(first, middle);
    Write(fan_.SlopeChange(), 0);
    StartPreset(first, last, slope);
    BendAt(middle, Slope(middle, last) - slope);
    Latch();
  }

  /// A curve that would flatten at its middle point is programmed as a straight line.
  void ProgramFanCurveManual(CurvePoint first, CurvePoint middle, CurvePoint last) const {
    uint8_t slope = std::min(Slope(first, middle), kSteepest);
    int change = std::min(Slope(middle, last), kSteepest) - slope;
    // From 40 degrees at duty 100 through 50 at 200 to 60 at 220, the slopes are 80 and 16. The
    // single line gets 120 / 20 * 8 = 48 and passes 50 degrees at 160 instead of 200.
    if (change < 0 && last.temperature > first.temperature) {
      slope = std::min(Slope(first, last), kSteepest);
      change = 0;
    }
    Write(fan_.SlopeChange(), 0);
    SetEnds(first, last);
    Write(fan_.FirstSlope(), (Read(fan_.FirstSlope()) & ~kSlopeMask) | slope);
    BendAt(middle, change);
    Latch();
  }

  void SetOffTemperature(uint8_t celsius) const { Write(fan_.OffTemperature(), celsius); }

 private:
  uint8_t Read(Register where) const {
    uint8_t value = 0;
    chip_.Read(where.bank, where.number, &value);
    return value;
  }

  void Write(Register where, uint8_t value) const { chip_.Write(where.bank, where.number, value); }

  void SetEnds(CurvePoint first, CurvePoint last) const {
    Write(fan_.FirstTemperature(), first.temperature);
    Write(fan_.LastTemperature(), last.temperature);
    Write(fan_.FirstDuty(), first.duty);
  }

  void StartPreset(CurvePoint first, CurvePoint last, uint8_t slope) const {
    SetOffTemperature(kNeverOff);
    SetEnds(first, last);
    Write(fan_.FirstSlope(), slope & kSlopeMask);
    Write(fan_.Hysteresis(), 0);
  }

  void BendAt(CurvePoint middle, int change) const {
    Write(fan_.MiddleTemperature(), middle.temperature);
    Write(fan_.MiddleHysteresis(), 0);
    // A negative change keeps its two's complement in the low seven bits: -8 is written as 0xF8,
    // and 8 as 0x88.
    SetOnlySlopeChange(static_cast<uint8_t>(change) | kSlopeChangeEnabled);
  }

  void SetOnlySlopeChange(uint8_t value) const {
    Write(fan_.SlopeChange(), value);
    Write(fan_.SecondSlopeChange(), 0);
    Write(fan_.ThirdSlopeChange(), 0);
  }

  void Latch() const {
    Write(fan_.Mode(), Read(fan_.Mode()) | kModeFollowsCurve);
    // Setting and then clearing the bit makes one pulse; the register is read again each time to
    // keep its other bits.
    Write(kLatch, Read(kLatch) | kLatchBit);
    Write(kLatch, Read(kLatch) & ~kLatchBit);
  }

  const FanChipAccessProtocol& chip_;
  const Fan fan_;
};

}  // namespace

void ProgramFanProfile(size_t fan, const FanCurveRecord& preset, FanProfile profile,
                       bool may_stop) {
  const auto* chip = uefi::Locate<FanChipAccessProtocol>();
  const FanCurveBlock* curve = preset.Block(profile);
  if (!chip || !curve) return;

  const CurveWriter writer(*chip, fan);
  const auto point = [curve](size_t index) { return PointOf(*curve, index); };
  if (profile == FanProfile::FullSpeed) {
    writer.ProgramFanFullSpeed();
  } else if (profile == FanProfile::Manual) {
    // The curve's outer points, 0 and 4, are not programmed. ProgramFanCurveManual leaves the off
    // temperature alone, so it is written afterwards in either case, which also undoes an earlier
    // stop.
    writer.ProgramFanCurveManual(point(1), point(2), point(3));
    writer.SetOffTemperature(may_stop ? point(1).temperature : kNeverOff);
  } else if (preset.program_kind == kPwmPreset) {
    // The chip jumps to full duty at the last temperature, so the slope is aimed at 255 there,
    // whatever duty the curve lists.
    writer.ProgramFanCurveThreePoint(point(0), point(1), AtFullDuty(point(2)));
  } else {
    writer.ProgramFanCurveTwoPoint(point(0), AtFullDuty(point(1)));
  }
}

void SetFanDrive(size_t fan, FanPreset preset) {
  const uint32_t bit = Fan(fan).DriveBit();
  if (bit == 0) return;
  if (preset == kPwmPreset) return WriteMmio32(kDriveOutputs, ReadMmio32(kDriveOutputs) & ~bit);
  // Fan 1 has bit 1 << 3 = 8. The pin becomes an output before its level is cleared, and the other
  // pins keep their bits.
  WriteMmio32(kDriveOutputs, ReadMmio32(kDriveOutputs) | bit);
  WriteMmio32(kDriveLevels, ReadMmio32(kDriveLevels) & ~bit);
}

}  // namespace platform
