#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"

namespace platform {

enum class FanProfile : uint32_t { Standard, Silent, Turbo, Manual, FullSpeed };

inline constexpr size_t kFanCurvePoints = 5;
inline constexpr uint32_t kFullDuty = 255;

/// The setup variables hold percentages. More than 100 counts as 100. Both conversions round to
/// the nearest step, halves up.
constexpr uint32_t DutyOfPercent(uint32_t percent) {
  return percent >= 100 ? kFullDuty : (percent * kFullDuty + 50) / 100;
}
constexpr uint8_t PercentOfDuty(uint32_t duty) {
  return duty >= kFullDuty ? 100 : static_cast<uint8_t>((duty * 100 + kFullDuty / 2) / kFullDuty);
}

/// One curve, in degrees Celsius and PWM duties of 0 to 255. The copies that the charts draw hold
/// x and y coordinates in their place.
struct FanCurveBlock {
  std::array<uint32_t, kFanCurvePoints> temperature;
  std::array<uint32_t, kFanCurvePoints> duty;

  bool operator==(const FanCurveBlock&) const = default;
};

/// A fan's curves, one for each profile.
struct FanCurveRecord {
  uint32_t fan_id;
  FanProfile profile;
  /// Zero: the presets are programmed with three points; otherwise with two.
  uint32_t program_kind;
  /// The user may choose `fan_off_allowed` for this fan.
  uint8_t fan_off_offered;
  /// In the Manual profile the fan stops below the curve's second temperature.
  uint8_t fan_off_allowed;
  uint8_t reserved[2];
  FanCurveBlock standard;
  FanCurveBlock turbo;
  FanCurveBlock silent;
  FanCurveBlock full_speed;
  FanCurveBlock manual;
  uint32_t minimum_temperature;
  /// The lowest duty that the Manual curve may use.
  uint32_t minimum_duty;

  /// Null for a value that is no profile.
  constexpr const FanCurveBlock* Block(FanProfile of) const {
    switch (of) {
      case FanProfile::Standard: return &standard;
      case FanProfile::Silent: return &silent;
      case FanProfile::Turbo: return &turbo;
      case FanProfile::Manual: return &manual;
      case FanProfile::FullSpeed: return &full_speed;
    }
    return nullptr;
  }
};
static_assert(sizeof(FanCurveRecord) == 224);
static_assert(offsetof(FanCurveRecord, standard) == 16);
static_assert(offsetof(FanCurveRecord, manual) == 176);

/// The live curves of the three fans, as other drivers read them.
struct FanCurveTableProtocol {
  static constexpr EFI_GUID kGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

  std::array<FanCurveRecord, 3> fans;
};
static_assert(sizeof(FanCurveTableProtocol) == 672);

}  // namespace platform
