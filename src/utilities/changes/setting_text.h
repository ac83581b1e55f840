// A setting as plain text, for the list of changes and for the export.
#pragma once

#include <optional>
#include <string>

#include "engine/variable_cache.h"

namespace utilities {

/// Whether the control is a one-of, checkbox, number or string that is no item of a generated
/// list.
bool IsSetting(const engine::ControlInfo& control);

/// Whether it is a setting, and not hidden.
bool IsPlainSetting(const engine::ControlInfo& control);

/// The prompt without blanks at either end.
std::u16string SettingPrompt(const engine::ControlInfo& control);

/// The value that `values` holds for a plain setting, without colour escapes. A value that matches
/// no option reads as the first. Nothing for a choice without options.
std::optional<std::u16string> SettingValueText(
    const engine::ControlInfo& control, engine::VariableCache& values = engine::CurrentValues);

/// The present time as "[2026/12/18 03:04:05]".
std::u16string TimeStamp();

}  // namespace utilities
