#include "utilities/changes/setting_text.h"

#include <algorithm>

#include "engine/conditions.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/question_value.h"
#include "gui/pages/forms/control_values.h"
#include "tui/text.h"
#include "uefi/format.h"
#include "uefi/system_table.h"
#include "uefi/text.h"

namespace utilities {
namespace {

using engine::ControlInfo;
using gui::NumberDisplay;
using Type = engine::EngineControlType;

std::u16string_view TrimLeadingBlanks(std::u16string_view text) {
  return text.substr(std::min(text.find_first_not_of(u' '), text.size()));
}

/// Zeros where the value cannot be read.
gui::WidgetValue ReadValue(const ControlInfo& control, engine::VariableCache& values) {
  engine::Bytes value(engine::IfrGetStorageWidth(control.opcode));
  if (control.HasStorage()) {
    engine::CacheRead(values, control.variable, engine::IfrGetVarOffset(control), value);
  } else {
    engine::ReadQuestion(control, value);
  }
  return gui::WidgetValue::FromBytes(value);
}

size_t FindCurrentOptionIndex(const std::vector<engine::ControlOption>& options, uint64_t value) {
  const auto option = std::ranges::find(options, value, &engine::ControlOption::value);
  return option != options.end() ? option - options.begin() : 0;
}

std::optional<std::u16string> OptionText(const ControlInfo& control, uint64_t value) {
  const engine::ControlOptions list = engine::GetControlOptions(control);
  if (list.options.empty()) return std::nullopt;
  const uint16_t text = list.options[FindCurrentOptionIndex(list.options, value)].text;
  return tui::StripColorEscapes(engine::HiiText(list.handle, text));
}

std::u16string FormatNumberValue(const ControlInfo& control, uint64_t value) {
  switch (gui::DisplayOf(control)) {
    case NumberDisplay::Hexadecimal: return uefi::Format(u"%x", value);
    case NumberDisplay::SignedDecimal:
      return uefi::Format(u"%d", static_cast<int64_t>(gui::WidenNumber(control, value)));
    default: return uefi::Format(u"%d", value);
  }
}

}  // namespace

bool IsSetting(const ControlInfo& control) {
  constexpr Type kTypes[] = {Type::OneOf, Type::Checkbox, Type::Numeric, Type::String};
  return std::ranges::count(kTypes, control.type) > 0 &&
         engine::GetConditionCompareValue(control) == engine::kNoCompareValue;
}

bool IsPlainSetting(const ControlInfo& control) {
  if (!IsSetting(control)) return false;
  if (!control.condition) return true;
  const engine::ConditionResult state = engine::CheckControlCondition(control);
  return state == engine::ConditionResult::None || state == engine::ConditionResult::GrayedOut;
}

std::u16string SettingPrompt(const ControlInfo& control) {
  const std::u16string prompt = engine::HiiText(control.handle, control.prompt);
  return std::u16string(TrimLeadingBlanks(uefi::WithoutTrailingBlanks(prompt)));
}

std::optional<std::u16string> SettingValueText(const ControlInfo& control,
                                               engine::VariableCache& values) {
  const gui::WidgetValue value = ReadValue(control, values);
  switch (control.type) {
    case Type::Numeric: return FormatNumberValue(control, value.Number());
    case Type::String: return tui::StripColorEscapes(value.Text());
    default: return OptionText(control, value.Number());
  }
}

std::u16string TimeStamp() {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  return uefi::Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour,
                      now.Minute, now.Second);
}

}  // namespace utilities
