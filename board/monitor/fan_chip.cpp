#include "board/monitor/fan_chip.h"

#include <algorithm>

#include "board/chips.h"
#include "board/monitor/fan_defaults.h"
#include "platform/fans/chip_programming.h"
#include "platform/fans/chip_registers.h"
#include "platform/fans/fan_presets.h"
#include "platform/hardware_monitor.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace board {
namespace {

using namespace platform;
namespace chip = platform::fan_chip;

constexpr int kMostDuty = kFullDuty;

struct FanModel {
  int top_speed;
  /// Without it the fan ignores pulses, and only a lower voltage slows it.
  bool has_pwm_pin;
  /// The lowest duty in percent that turns it, for each `FanPreset`.
  int start_percent[kFanPresetCount];
};

constexpr FanModel kFanModels[kFanCount] = {
    {2600, true, {12, 40}}, {1700, true, {16, 42}}, {1300, false, {0, 45}}};

/// What the measurement adds, so that a fan also starts when it has aged.
constexpr int kStartMarginPercent = 3;

constexpr size_t kBankCount = 3;
uint8_t registers[kBankCount][256];

uint8_t& At(chip::Register where) { return registers[where.bank][where.number]; }

constexpr FanChipAccessProtocol kAccess = {
    .reserved = {},
    .Read =
        [](uint8_t bank, uint8_t number, uint8_t* value) {
          if (bank >= kBankCount || !value) return EFI_INVALID_PARAMETER;
          *value = At({bank, number});
          return EFI_SUCCESS;
        },
    .Write =
        [](uint8_t bank, uint8_t number, uint8_t value) {
          if (bank >= kBankCount) return EFI_INVALID_PARAMETER;
          At({bank, number}) = value;
          return EFI_SUCCESS;
        },
};

class DrivePins final : public Chip {
 public:
  uint64_t Read(Register where) override { return Word(where); }
  void Write(Register where, uint64_t value) override {
    Word(where) = static_cast<uint32_t>(value);
  }

  FanPreset DriveOf(size_t fan) const {
    return outputs_ & ~levels_ & chip::Fan(fan).DriveBit() ? kDcPreset : kPwmPreset;
  }

 private:
  uint32_t& Word(Register where) {
    return where.address == chip::kDriveOutputs ? outputs_ : levels_;
  }

  uint32_t outputs_ = 0;
  uint32_t levels_ = UINT32_MAX;
};

DrivePins pins;

void ReportFanHeaders() {
  SetupHWMFeatures found{};
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    if (!kFanModels[fan].has_pwm_pin)
      found.header[SetupHWMFeatures::kHeaderOfFan[fan]] = SetupHWMFeatures::kDcFan;
  }
  SetupHWMFeatures::kVariable.WithAttributes(uefi::kVolatileBoot).WriteAs(found);
}

void ProgramStoredCurves() {
  const Brisa brisa = Brisa::kVariable.ReadExactly<Brisa>().value_or(kDefaultFanSettings);
  const BrisaConfig config =
      BrisaConfig::kVariable.ReadExactly<BrisaConfig>().value_or(kDefaultFanPresets);
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    FanPresets presets = BlankFanPresets(fan);
    const FanPreset chosen = LoadFanPresets(presets, fan, brisa, config);
    FanCurveRecord& curves = presets[chosen];
    curves.program_kind = chosen;
    SetFanDrive(fan, chosen);
    ProgramFanProfile(fan, curves, curves.profile, curves.fan_off_allowed == 1);
  }
}

/// Slows each fan until it stops.
void MeasureFans(EFI_EVENT, void*) {
  FanCalibrateData data{};
  FanCalibrateFlag flags{};
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    int percent = 100;
    while (percent > 0 && FanSpeedAtDuty(fan, DutyOfPercent(percent - 1)) > 0) --percent;
    if (percent == 0) continue;
    data.minimum_duty[fan] = static_cast<uint8_t>(percent + kStartMarginPercent);
    flags.measured[fan] =
        pins.DriveOf(fan) == kDcPreset ? FanCalibrateFlag::kDc : FanCalibrateFlag::kPwm;
  }
  if (!EFI_ERROR(FanCalibrateData::kVariable.WriteAs(data)))
    FanCalibrateFlag::kVariable.WriteAs(flags);
}

}  // namespace

EFI_STATUS StartFanChip() {
  AttachChip(pins, RegisterSpace::Memory, chip::kDriveOutputs);
  AttachChip(pins, RegisterSpace::Memory, chip::kDriveLevels);
  RETURN_IF_ERROR(uefi::Publish(&kAccess));
  ReportFanHeaders();
  ProgramStoredCurves();

  uefi::Result<uefi::Event> request = uefi::Event::OnProtocol(FanTuneRequestGuid, MeasureFans);
  if (!request) return request.status();
  request->release();
  return EFI_SUCCESS;
}

int FanDuty(size_t index, int celsius) {
  const chip::Fan fan(index);
  if (!(At(fan.Mode()) & chip::kModeFollowsCurve) || celsius >= At(fan.LastTemperature()))
    return kMostDuty;
  if (celsius < static_cast<int8_t>(At(fan.OffTemperature()))) return 0;

  const int slope = At(fan.FirstSlope()) & chip::kSlopeMask;
  int eighths = slope * std::max(0, celsius - At(fan.FirstTemperature()));
  if (const uint8_t change = At(fan.SlopeChange()); change & chip::kSlopeChangeEnabled) {
    const int later_slope = (slope + change) & chip::kSlopeMask;
    eighths += (later_slope - slope) * std::max(0, celsius - At(fan.MiddleTemperature()));
  }
  return std::clamp(At(fan.FirstDuty()) + eighths / 8, 0, kMostDuty);
}

int FanSpeedAtDuty(size_t fan, int duty) {
  const FanModel& model = kFanModels[fan];
  const FanPreset drive = pins.DriveOf(fan);
  if (drive == kPwmPreset && !model.has_pwm_pin) return model.top_speed;
  return PercentOfDuty(duty) < model.start_percent[drive] ? 0 : model.top_speed * duty / kMostDuty;
}

}  // namespace board
