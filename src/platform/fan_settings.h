// The variables of Brisa, the fan control. Each lists the CPU fan and then the two chassis fans.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/setup_variable.h"

namespace platform {

inline constexpr size_t kFanCount = 3;

/// Every fan has two sets of curves: preset A for a fan that is driven by pulse width, and preset B
/// for one that is driven by voltage. The values index the arrays that have an entry for each.
enum FanPreset : uint8_t { kPwmPreset, kDcPreset };
inline constexpr size_t kFanPresetCount = 2;

enum class FanControl : uint8_t {
  Off = 0,  ///< The fan runs at full speed.
  Automatic = 1,
  Dc = 2,
  Pwm = 3,
};

/// What the user chose for one fan. Temperatures are in degrees Celsius, duties in percent. The
/// lower, middle and upper points are the second, third and fourth of the Manual curve.
struct FanSettings {
  FanControl control;
  uint8_t profile;  ///< A `FanProfile`, other than `FullSpeed`.
  uint8_t reserved_2[2];
  /// Speeds up to (speed_limit + 1) * 100 RPM are shown as a warning; 0 never warns.
  uint8_t speed_limit;
  uint8_t upper_temperature;  ///< At most 75.
  uint8_t upper_duty;
  uint8_t middle_temperature[kFanPresetCount];
  uint8_t middle_duty[kFanPresetCount];
  uint8_t lower_temperature[kFanPresetCount];
  uint8_t lower_duty[kFanPresetCount];
  uint8_t fan_off_allowed;  ///< For a chassis fan with `kDcPreset`.
  uint8_t reserved_16[2];
};
static_assert(sizeof(FanSettings) == 18 && offsetof(FanSettings, fan_off_allowed) == 15);

struct Brisa {
  static constexpr char16_t kName[] = u"Brisa";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uefi::Variable kVariable{kName, kGuid};

  FanSettings fans[kFanCount];
};
static_assert(sizeof(Brisa) == 54);

/// A Standard curve. Duties run to 255, which is also the fifth.
struct FanPresetCurve {
  uint8_t temperature[5];
  uint8_t duty[4];
};

/// The board's curves.
struct BrisaConfig {
  static constexpr char16_t kName[] = u"BrisaConfig";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uefi::Variable kVariable{kName, kGuid};

  FanPresetCurve standard[kFanCount][kFanPresetCount];
  /// By how many degrees each point of Turbo comes earlier, and of Silent later.
  uint8_t turbo_lowering[kFanPresetCount][5];
  uint8_t silent_raising[kFanPresetCount][5];
};
static_assert(sizeof(BrisaConfig) == 74 && offsetof(BrisaConfig, turbo_lowering) == 54);

/// The lowest duty, in percent, at which each fan was found to turn.
struct FanCalibrateData {
  static constexpr uefi::Variable kVariable{u"FanCalibrateData",
                                            "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid};

  uint8_t minimum_duty[kFanCount];
};

/// How each fan was driven when it was measured.
struct FanCalibrateFlag {
  static constexpr uefi::Variable kVariable{u"FanCalibrateFlag", kSetupGuid};

  enum Mode : uint32_t { kNotMeasured = 0, kDc = 1, kPwm = 2 };
  Mode measured[kFanCount];
};
static_assert(sizeof(FanCalibrateFlag) == 12);

/// What the board found on its fan headers.
struct SetupHWMFeatures {
  static constexpr uefi::Variable kVariable{u"SetupHWMFeatures", kSetupGuid};

  static constexpr uint8_t kDcFan = 1;
  /// The header of each fan.
  static constexpr size_t kHeaderOfFan[kFanCount] = {0, 2, 3};

  uint8_t header[7];
};

}  // namespace platform
