// The fan settings and curves that the board ships with.
#pragma once

#include "platform/fan_settings.h"

namespace board {

inline constexpr platform::FanSettings kDefaultFan = {
    .control = platform::FanControl::Automatic,
    .profile = 0,
    .reserved_2 = {},
    .speed_limit = 1,
    .upper_temperature = 70,
    .upper_duty = 100,
    .middle_temperature = {55, 55},
    .middle_duty = {50, 75},
    .lower_temperature = {30, 35},
    .lower_duty = {25, 60},
    .fan_off_allowed = 0,
    .reserved_16 = {},
};
inline constexpr platform::Brisa kDefaultFanSettings = {{kDefaultFan, kDefaultFan, kDefaultFan}};

// The chip is given three points of a PWM curve and two of a DC curve, the last at full duty.
inline constexpr platform::FanPresetCurve kCpuPwmCurve = {{20, 50, 70, 75, 80},
                                                          {51, 115, 255, 255}};
inline constexpr platform::FanPresetCurve kChassisPwmCurve = {{25, 50, 70, 75, 80},
                                                              {51, 102, 255, 255}};
inline constexpr platform::FanPresetCurve kDcCurve = {{30, 70, 75, 80, 85}, {153, 255, 255, 255}};

inline constexpr platform::BrisaConfig kDefaultFanPresets = {
    .standard = {{kCpuPwmCurve, kDcCurve},
                 {kChassisPwmCurve, kDcCurve},
                 {kChassisPwmCurve, kDcCurve}},
    .turbo_lowering = {{10, 15, 10, 10, 10}, {10, 10, 10, 10, 10}},
    .silent_raising = {{10, 10, 5, 5, 5}, {10, 5, 5, 5, 5}},
};

}  // namespace board
