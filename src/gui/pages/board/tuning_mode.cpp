#include "gui/pages/board/tuning_mode.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/engine_state.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/board/user_access.h"
#include "platform/setup_variable.h"
#include "platform/tuning_settings.h"

namespace gui {
namespace {

using platform::OcmrSettings;
using platform::SetupVariable;

struct OcSnapshot {
  TuningMode mode;
  uint8_t power_saving;
  uint8_t performance_boost;

  bool operator==(const OcSnapshot&) const = default;
};

/// The settings as the current mode left them.
std::optional<OcSnapshot> snapshot;

std::optional<OcSnapshot> CurrentOcSettings() {
  const OcmrSettings* settings = CachedSettings<OcmrSettings>();
  if (!settings) return std::nullopt;
  return OcSnapshot{GetTuningMode(), settings->power_saving, settings->performance_boost};
}

void ApplyTuningModeToOcSettings(TuningMode mode) {
  OcmrSettings* settings = CachedSettings<OcmrSettings>();
  if (!settings || mode == TuningMode::Customized) return;
  settings->power_saving = mode == TuningMode::PowerSaving;
  settings->performance_boost = mode == TuningMode::Optimal;
  SnapshotOcSettings();
}

}  // namespace

TuningMode GetTuningMode() {
  const SetupVariable* setup = CachedSettings<SetupVariable>();
  if (!setup) return TuningMode::Normal;
  return std::min(TuningMode{setup->tuning_mode}, TuningMode::Customized);
}

void SetTuningMode(TuningMode mode) {
  SetupVariable* setup = CachedSettings<SetupVariable>();
  if (!setup || TuningMode{setup->tuning_mode} == mode) return;
  setup->tuning_mode = static_cast<uint8_t>(mode);
  ApplyTuningModeToOcSettings(mode);
  engine::ResetOnExit = true;
}

void SyncTuningModeWithOcSettings() {
  SetupVariable* setup = CachedSettings<SetupVariable>();
  const std::optional<OcSnapshot> current = CurrentOcSettings();
  if (!setup || !current) return;
  // Another mode came with its own settings, as when the previous values were loaded.
  if (!snapshot || snapshot->mode != current->mode) snapshot = current;
  if (snapshot == current) return;
  snapshot->mode = TuningMode::Customized;
  setup->tuning_mode = static_cast<uint8_t>(TuningMode::Customized);
}

void SnapshotOcSettings() { snapshot = CurrentOcSettings(); }

ControlState TuningModeAccess() {
  constexpr uefi::Variable kSettings = OcmrSettings::kVariable;
  return Stricter(UserAccessToSetting(kSettings, offsetof(OcmrSettings, power_saving)),
                  UserAccessToSetting(kSettings, offsetof(OcmrSettings, performance_boost)));
}

}  // namespace gui
