#pragma once

// The rows that the forms show and the driver keeps up to date.

#include <cstdint>

#include "platform/board_sensors.h"
#include "strings/board.h"

namespace board {

struct MemorySlotTexts {
  uint16_t name;
  uint16_t module;
  uint16_t size_and_speed;
};

inline constexpr MemorySlotTexts kMemorySlotTexts[] = {
    {str::DimmA1, str::DimmA1Module, str::DimmA1Size},
    {str::DimmA2, str::DimmA2Module, str::DimmA2Size},
    {str::DimmB1, str::DimmB1Module, str::DimmB1Size},
    {str::DimmB2, str::DimmB2Module, str::DimmB2Size},
};

enum class Quantity : uint8_t { Temperature, FanSpeed, Voltage };

/// A row of the monitor tab: a one-of whose first option is the reading.
struct Reading {
  Quantity quantity;
  platform::Sensor sensor;
  uint16_t prompt;
  uint16_t text;
};

// clang-format off
inline constexpr Reading kReadings[] = {
    {Quantity::Temperature, platform::Sensor::CpuTemperature,   str::CpuTemperature,   str::CpuTemperatureValue},
    {Quantity::Temperature, platform::Sensor::BoardTemperature, str::BoardTemperature, str::BoardTemperatureValue},
    {Quantity::FanSpeed,    platform::Sensor::CpuFan,           str::CpuFanSpeed,      str::CpuFanSpeedValue},
    {Quantity::FanSpeed,    platform::Sensor::ChassisFan1,      str::ChassisFan1Speed, str::ChassisFan1SpeedValue},
    {Quantity::FanSpeed,    platform::Sensor::ChassisFan2,      str::ChassisFan2Speed, str::ChassisFan2SpeedValue},
    {Quantity::Voltage,     platform::Sensor::CpuVoltage,       str::CoreRail,         str::CoreRailValue},
    {Quantity::Voltage,     platform::Sensor::Rail3V3,          str::Rail3V3,          str::Rail3V3Value},
    {Quantity::Voltage,     platform::Sensor::Rail5V,           str::Rail5V,           str::Rail5VValue},
    {Quantity::Voltage,     platform::Sensor::Rail12V,          str::Rail12V,          str::Rail12VValue},
};
// clang-format on

}  // namespace board
