#include "utilities/fans/fan_control.h"

#include <algorithm>
#include <cstddef>

#include "gui/pages/board/cached_settings.h"
#include "gui/pages/board/user_access.h"
#include "gui/pages/fan_tools.h"
#include "platform/fans/chip_programming.h"

namespace utilities {
namespace {

using namespace platform;

struct Fans {
  std::array<FanPresets, kFanCount> presets = {BlankFanPresets(0), BlankFanPresets(1),
                                               BlankFanPresets(2)};
  FanCurveTableProtocol live = {
      {presets[0][kPwmPreset], presets[1][kPwmPreset], presets[2][kPwmPreset]}};
  /// Blank curves would stop the fans, so nothing is programmed until they have been loaded.
  bool loaded = false;
  bool published = false;
};

Fans fans;

FanPreset PresetOfKind(uint32_t program_kind) {
  return program_kind == kDcPreset ? kDcPreset : kPwmPreset;
}

void NoteManualCurve(FanSettings& settings, FanPreset preset, const FanCurveBlock& curve,
                     uint32_t minimum_duty) {
  settings.lower_temperature[preset] = static_cast<uint8_t>(curve.temperature[1]);
  settings.middle_temperature[preset] = static_cast<uint8_t>(curve.temperature[2]);
  settings.upper_temperature = static_cast<uint8_t>(std::min(curve.temperature[3], kManualCeiling));
  settings.lower_duty[preset] = PercentOfDuty(std::max(curve.duty[1], minimum_duty));
  settings.middle_duty[preset] = PercentOfDuty(curve.duty[2]);
  settings.upper_duty = PercentOfDuty(curve.duty[3] >= minimum_duty ? curve.duty[3] : kFullDuty);
}

}  // namespace

const FanCurveRecord& LiveFanCurves(size_t fan) { return fans.live.fans[fan]; }

void SelectFanCurveTable(size_t fan, uint32_t program_kind) {
  if (!fans.loaded) return;
  const FanPreset preset = PresetOfKind(program_kind);
  SetFanDrive(fan, preset);
  fans.live.fans[fan] = fans.presets[fan][preset];
}

void ApplyFanProfile(size_t fan, FanProfile profile, const FanCurveBlock& manual,
                     uint32_t program_kind, bool fan_off_allowed) {
  Brisa* brisa = gui::CachedSettings<Brisa>();
  if (!brisa || !fans.loaded) return;
  FanSettings& settings = brisa->fans[fan];
  const FanPreset preset = PresetOfKind(program_kind);
  FanCurveRecord& curves = fans.presets[fan][preset];
  FanCurveRecord& live = fans.live.fans[fan];
  if (program_kind == kFixedProgramKind) curves.program_kind = kPwmPreset;

  live.profile = profile;
  if (profile == FanProfile::FullSpeed) {
    settings.control = FanControl::Off;
  } else {
    settings.control = preset == kDcPreset ? FanControl::Dc : FanControl::Pwm;
    settings.profile = static_cast<uint8_t>(profile);
  }
  if (profile == FanProfile::Manual) {
    if (curves.fan_off_offered) settings.fan_off_allowed = live.fan_off_allowed = fan_off_allowed;
    curves.manual = live.manual = manual;
    NoteManualCurve(settings, preset, manual, live.minimum_duty);
  }
  ProgramFanProfile(fan, curves, profile, curves.fan_off_offered && fan_off_allowed);
}

gui::ControlState FanAccess(size_t fan) {
  const size_t control =
      offsetof(Brisa, fans) + fan * sizeof(FanSettings) + offsetof(FanSettings, control);
  return gui::UserAccessToSetting(Brisa::kVariable, control);
}

}  // namespace utilities

void gui::tools::InitFanControl() {
  using utilities::fans;
  const auto* brisa = CachedSettings<platform::Brisa>();
  const auto* config = CachedSettings<platform::BrisaConfig>();
  fans.loaded = brisa && config;
  if (!fans.loaded) return;
  for (size_t fan = 0; fan < platform::kFanCount; ++fan) {
    platform::FanPresets& presets = fans.presets[fan];
    fans.live.fans[fan] = presets[platform::LoadFanPresets(presets, fan, *brisa, *config)];
  }
  if (!fans.published) fans.published = !EFI_ERROR(uefi::Publish(&fans.live));
}

const platform::FanCurveRecord& gui::tools::CpuFanCurves() {
  return utilities::LiveFanCurves(platform::kCpuFan);
}
