#include "board/monitor/sensors.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "board/forms/settings.h"
#include "board/monitor/fan_chip.h"
#include "platform/board_sensors.h"
#include "platform/fan_curve_table.h"
#include "platform/hardware.h"
#include "platform/hardware_monitor.h"
#include "uefi/handle.h"
#include "uefi/system_table.h"

namespace board {
namespace {

using namespace platform;

/// From -`reach` to `reach`, and the same sequence in every boot.
int Noise(int reach) {
  static uint32_t state = 1;
  state = state * 1664525 + 1013904223;
  return static_cast<int>((state >> 16) % (2 * reach + 1)) - reach;
}

/// Milliseconds since an arbitrary start, from the time-stamp counter.
uint64_t NowMilliseconds() {
  static const uint64_t ticks_per_millisecond = [] {
    constexpr size_t kOneMillisecond = 1000;
    const uint64_t before = ReadTimeStampCounter();
    gBS->Stall(kOneMillisecond);
    return std::max<uint64_t>(ReadTimeStampCounter() - before, 1);
  }();
  return ReadTimeStampCounter() / ticks_per_millisecond;
}

/// In tenths of a degree. The processor warms with a load that comes and goes, and its fan cools
/// it. The die moves with time, not with the number of readings: whoever reads it at the same
/// moment reads the same value, and it drifts by a fraction of a degree a second, as a real sensor
/// does.
class ProcessorHeat {
 public:
  int Tenths() const { return tenths_; }

  int Advance() {
    const uint64_t now = NowMilliseconds();
    if (last_step_ == 0) last_step_ = now;
    // After a long pause the die has settled; a few steps bring it there.
    const uint64_t steps = std::min<uint64_t>((now - last_step_) / kStepMilliseconds, kMostSteps);
    last_step_ = steps == kMostSteps ? now : last_step_ + steps * kStepMilliseconds;
    for (uint64_t step = 0; step < steps; ++step) Step();
    return tenths_;
  }

 private:
  void Step() {
    const int load = std::abs(++steps_ % kLoadPeriod - kLoadPeriod / 2);
    const int cooling = kFullCooling * FanDuty(0, tenths_ / 10) / static_cast<int>(kFullDuty);
    const int goal = kIdleWithoutFan + kPerLoad * load - cooling + Noise(kNoise);
    tenths_ += (goal - tenths_) / kInertia;
  }

  static constexpr uint64_t kStepMilliseconds = 500;
  static constexpr uint64_t kMostSteps = 64;
  static constexpr int kIdleWithoutFan = 470;
  static constexpr int kFullCooling = 150;
  static constexpr int kLoadPeriod = 60;  // Half a minute up, half a minute down.
  static constexpr int kPerLoad = 4;
  static constexpr int kNoise = 6;
  static constexpr int kInertia = 6;

  int tenths_ = 450;
  int steps_ = 0;
  uint64_t last_step_ = 0;
};

ProcessorHeat heat;

struct Regulator {
  EFI_GUID guid;
  int automatic_millivolts;
};

/// After the first, in the order of `TuningSettings::rail_millivolts`.
constexpr Regulator kRegulators[] = {
    {supply::kCpu, 1248},
    {supply::kSoc, 1025},
    {supply::kDram, 1200},
    {supply::kChipset1V05, 1050},
    {supply::kChipset2V5, 2500},
    {supply::kPll1V8, 1800},
    {supply::kDramTermination, 600},
    {supply::kDramVpp, 2500},
    {supply::kVddp, 900},
};
constexpr size_t kRegulatorCount = std::size(kRegulators);

/// What the regulators were set to at power-on.
std::array<int, kRegulatorCount> set_millivolts;

void SetRegulators(const TuningSettings& tuning) {
  int& core = set_millivolts[0] = kRegulators[0].automatic_millivolts;
  if (tuning.core_mode == VoltageMode::Manual) core = tuning.core_millivolts;
  if (tuning.core_mode == VoltageMode::Offset)
    core += tuning.core_offset_negative ? -tuning.core_offset_millivolts
                                        : tuning.core_offset_millivolts;
  for (size_t i = 1; i < kRegulatorCount; ++i) {
    const int chosen = tuning.rail_millivolts[i - 1];
    set_millivolts[i] = chosen != 0 ? chosen : kRegulators[i].automatic_millivolts;
  }
}

/// The converter wavers by one of its steps.
int Waver(int millivolts, int step) { return std::max(0, millivolts + step * Noise(1)); }

int32_t ReadTemperature(Sensor sensor) {
  constexpr int kRoomTenths = 220;
  if (sensor == Sensor::CpuTemperature) return heat.Advance();
  return sensor == Sensor::BoardTemperature ? kRoomTenths + heat.Tenths() / 4 : 0;
}

int32_t ReadVoltage(Sensor sensor) {
  switch (sensor) {
    case Sensor::CpuVoltage: return Waver(set_millivolts[0], 8);
    case Sensor::Rail3V3: return Waver(3328, 16);
    case Sensor::Rail5V: return Waver(5040, 20);
    case Sensor::Rail12V: return Waver(12096, 48);
    default: return 0;
  }
}

int32_t ReadFanSpeed(Sensor sensor) {
  constexpr Sensor kTachometers[] = {Sensor::CpuFan, Sensor::ChassisFan1, Sensor::ChassisFan2};
  for (size_t fan = 0; fan < std::size(kTachometers); ++fan) {
    if (kTachometers[fan] != sensor) continue;
    const int speed = FanSpeedAtDuty(fan, FanDuty(fan, heat.Tenths() / 10));
    return speed + Noise(speed / 200);
  }
  return 0;
}

constexpr SensorReadoutProtocol kSensors{ReadTemperature, ReadVoltage, ReadFanSpeed};

template <size_t kIndex>
constexpr VoltageReadoutProtocol kReadout{[](uint64_t* millivolts) {
  *millivolts = set_millivolts[kIndex];
  return EFI_SUCCESS;
}};

template <size_t... kIndex>
constexpr auto ListReadouts(std::index_sequence<kIndex...>) {
  return std::array{&kReadout<kIndex>...};
}

constexpr HwMonitorAccessProtocol kHardwareMonitor = {
    .reserved_0 = nullptr,
    .ReadByte =
        [](HwMonitorAccessProtocol*, uint16_t number, uint8_t* value) {
          *value = number == HwMonitorAccessProtocol::kStatus
                       ? static_cast<uint8_t>(PlatformType::SwappedUmc)
                       : 0;
          return EFI_SUCCESS;
        },
    .reserved_2 = {},
    .GetState =
        [](HwMonitorAccessProtocol*, uint64_t* state) {
          *state = 0;
          return EFI_SUCCESS;
        },
};

}  // namespace

EFI_STATUS InstallSensors() {
  SetRegulators(TuningSettings::kVariable.ReadAs<TuningSettings>().value_or(TuningSettings{}));
  constexpr auto kReadouts = ListReadouts(std::make_index_sequence<kRegulatorCount>());
  for (size_t i = 0; i < kRegulatorCount; ++i)
    RETURN_IF_ERROR(uefi::Publish(kReadouts[i], kRegulators[i].guid));
  return uefi::Publish(&kSensors);
}

EFI_STATUS InstallHardwareMonitor() { return uefi::Publish(&kHardwareMonitor); }

}  // namespace board
