// The registers of the fan chip, which `FanChipAccessProtocol` reaches. Fans count from 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::fan_chip {

struct Register {
  uint8_t bank;
  uint8_t number;
};

/// The registers of one fan. Its curve starts at a temperature and duty, rises along a slope that
/// may change once, and jumps to full duty at its last temperature. Slopes are in eighths of a duty
/// step per degree.
struct Fan {
  constexpr explicit Fan(size_t index) : index_(index) {}

  /// Below it the fan stands still.
  constexpr Register OffTemperature() const { return Curve(0); }
  constexpr Register FirstTemperature() const { return Curve(1); }
  constexpr Register LastTemperature() const { return Curve(2); }
  constexpr Register FirstDuty() const { return Curve(3); }
  constexpr Register FirstSlope() const { return Curve(4); }
  constexpr Register Hysteresis() const { return Curve(5); }

  constexpr Register MiddleTemperature() const { return Bends(0); }
  constexpr Register SlopeChange() const { return Bends(1); }
  constexpr Register MiddleHysteresis() const { return Bends(3); }
  constexpr Register SecondSlopeChange() const { return Bends(5); }
  constexpr Register ThirdSlopeChange() const { return Bends(9); }

  constexpr Register Mode() const { return {0, static_cast<uint8_t>(0x15 + index_)}; }

  /// Its bit in the drive registers below; the CPU fan has none.
  constexpr uint32_t DriveBit() const { return index_ == 0 ? 0 : 1u << (2 + index_); }

 private:
  constexpr Register Curve(size_t offset) const {
    return {0, static_cast<uint8_t>(0x60 + 8 * index_ + offset)};
  }
  constexpr Register Bends(size_t offset) const {
    return {2, static_cast<uint8_t>(0x10 + 16 * index_ + offset)};
  }

  size_t index_;
};

inline constexpr uint8_t kNeverOff = 0x80;
inline constexpr uint8_t kSlopeMask = 0x7F;
inline constexpr uint8_t kSlopeChangeEnabled = 0x80;
inline constexpr uint8_t kModeFollowsCurve = 0x80;

inline constexpr Register kLatch = {0, 0x0A};
inline constexpr uint8_t kLatchBit = 0x80;

/// Memory-mapped pins. An output that is low drives its chassis fan by voltage.
inline constexpr uint64_t kDriveOutputs = 0xFEC30000;
inline constexpr uint64_t kDriveLevels = 0xFEC30008;

}  // namespace platform::fan_chip
