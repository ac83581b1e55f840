/*
 * Fills a fan's two records, one for each way of driving it, with the curves that are later
 * programmed into the chip. BlankFanPresets sets what depends on no variable and has to run first,
 * since LoadFanPresets relies on its minimum duty and fan-off fields. LoadFanPresets then derives
 * Standard, Turbo and Silent from the board's curves and Manual from the user's settings, and
 * returns the preset that matches how the fan is driven.
 */
#include "platform/fans/fan_presets.h"

#include <algorithm>

#include "platform/hardware_monitor.h"
#include "uefi/handle.h"

namespace platform {
namespace {

constexpr uint32_t kFirstFanId = 14;
// Indexed by FanPreset: 20 percent gives duty 51, and 60 percent gives 153.
constexpr uint32_t kUncalibratedMinimumDuty[kFanPresetCount] = {DutyOfPercent(20),
                                                                DutyOfPercent(60)};
constexpr FanCurveBlock kFullSpeedCurve = {{0, 100, 100, 100, 100},
                                           {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// Any failure counts as no offset. GetState has to succeed before the byte is read.
int ReadTemperatureOffset() {
  auto* monitor = uefi::Locate<HwMonitorAccessProtocol>();
  uint64_t state = 0;
  uint8_t offset = 0;
  if (!monitor || EFI_ERROR(monitor->GetState(monitor, &state)) ||
      EFI_ERROR(monitor->ReadByte(monitor, HwMonitorAccessProtocol::kTemperatureOffset, &offset)))
    return 0;
  return offset;
}

// An explicit choice of drive wins. Off and Automatic go by what the board found on the fan's
// header; if that cannot be read, the fan counts as driven by pulse width.
FanPreset ChoosePreset(size_t fan, FanControl control) {
  if (control == FanControl::Dc) return kDcPreset;
  if (control > FanControl::Automatic) return kPwmPreset;
  const auto found = SetupHWMFeatures::kVariable.ReadExactly<SetupHWMFeatures>();
  const bool is_dc =
      found && found->header[SetupHWMFeatures::kHeaderOfFan[fan]] == SetupHWMFeatures::kDcFan;
  return is_dc ? kDcPreset : kPwmPreset;
}

uint32_t MinimumDuty(size_t fan, FanPreset preset) {
  const auto data = FanCalibrateData::kVariable.ReadExactly<FanCalibrateData>();
  const auto flags = FanCalibrateFlag::kVariable.ReadExactly<FanCalibrateFlag>();
  const auto mode = preset == kDcPreset ? FanCalibrateFlag::kDc : FanCalibrateFlag::kPwm;
  // A measurement counts only for the drive it was made with: a fan measured by pulse width but
  // now driven by voltage gets duty 153.
  if (!data || !flags || flags->measured[fan] != mode) return kUncalibratedMinimumDuty[preset];
  return DutyOfPercent(data->minimum_duty[fan]);
}

void LoadBoardCurves(FanCurveRecord& record, size_t fan, FanPreset preset,
                     const BrisaConfig& config) {
  const FanPresetCurve& curve = config.standard[fan][preset];
  const int offset = fan == kCpuFan ? ReadTemperatureOffset() : 0;
  // The offset applies to the points that the chip is given, except the first.
  const size_t last_programmed = preset == kPwmPreset ? 2 : 1;

  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    // Signed arithmetic lets a result below zero clamp to 0 instead of wrapping. With 40 degrees
    // at point 1, an offset of 5 and a lowering of 3, Standard gets 35 and Turbo 32.
    const int celsius = curve.temperature[i] - (i >= 1 && i <= last_programmed ? offset : 0);
    const auto shifted = [&](int by) {
      return static_cast<uint32_t>(std::clamp(celsius + by, 0, UINT8_MAX));
    };
    record.standard.temperature[i] = shifted(0);
    record.turbo.temperature[i] = shifted(-config.turbo_lowering[preset][i]);
    record.silent.temperature[i] = shifted(config.silent_raising[preset][i]);
    record.standard.duty[i] = i < std::size(curve.duty) ? curve.duty[i] : kFullDuty;
  }
  // The three profiles differ only in their temperatures.
  record.turbo.duty = record.silent.duty = record.standard.duty;
}

void LoadManualCurve(FanCurveRecord& record, FanPreset preset, const FanSettings& settings) {
  record.manual = {
      {record.minimum_temperature, settings.lower_temperature[preset],
       settings.middle_temperature[preset], settings.upper_temperature, kManualCeiling},
      {record.minimum_duty, DutyOfPercent(settings.lower_duty[preset]),
       DutyOfPercent(settings.middle_duty[preset]), DutyOfPercent(settings.upper_duty), kFullDuty}};
  ClampManualTemperatures(record.manual.temperature, record.minimum_temperature);
}

}  // namespace

FanPresets BlankFanPresets(size_t fan) {
  FanPresets presets{};
  for (const FanPreset preset : {kPwmPreset, kDcPreset}) {
    FanCurveRecord& record = presets[preset];
    record.fan_id = kFirstFanId + static_cast<uint32_t>(fan);
    record.program_kind = preset;
    record.fan_off_offered = fan != kCpuFan && preset == kDcPreset;
    record.full_speed = kFullSpeedCurve;
    record.minimum_duty = kUncalibratedMinimumDuty[preset];
  }
  return presets;
}

FanPreset LoadFanPresets(FanPresets& presets, size_t fan, const Brisa& brisa,
                         const BrisaConfig& config) {
  const FanSettings& settings = brisa.fans[fan];
  const FanPreset chosen = ChoosePreset(fan, settings.control);
  // Has to precede the loop, because LoadManualCurve copies the minimum into the first Manual
  // point. The other preset keeps the minimum it already has.
  presets[chosen].minimum_duty = MinimumDuty(fan, chosen);

  for (const FanPreset preset : {kPwmPreset, kDcPreset}) {
    FanCurveRecord& record = presets[preset];
    // Full speed is also the safe reading of a number that is no profile.
    record.profile = settings.control == FanControl::Off
                         ? FanProfile::FullSpeed
                         : std::min(FanProfile{settings.profile}, FanProfile::FullSpeed);
    if (fan == kCpuFan) record.program_kind = kFixedProgramKind;
    record.fan_off_allowed = record.fan_off_offered ? settings.fan_off_allowed : 0;
    LoadBoardCurves(record, fan, preset, config);
    LoadManualCurve(record, preset, settings);
  }
  return chosen;
}

void ClampManualTemperatures(std::array<uint32_t, kFanCurvePoints>& temperatures,
                             uint32_t minimum) {
  constexpr uint32_t kGap = 5;
  auto& [first, lower, middle, upper, last] = temperatures;
  first = minimum;
  // Works from the last point down, as each upper limit depends on the point above. The minimum
  // must be at most kManualCeiling - 15; then the limits cannot cross and no subtraction wraps.
  last = std::min(std::max(last, minimum + 3 * kGap), kManualCeiling);
  upper = std::min(std::max(upper, minimum + 2 * kGap), last);
  // With a minimum of 20 and an upper point of 60, a middle of 52 stays and a lower of 50 becomes
  // 47. Lower may equal the minimum, and upper may equal the last point.
  middle = std::min(std::max(middle, minimum + kGap), upper - kGap);
  lower = std::min(std::max(lower, minimum), middle - kGap);
}

}  // namespace platform
