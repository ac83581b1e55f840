#include "gui/pages/forms/control_values.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/conditions.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/languages.h"
#include "engine/question_value.h"
#include "gui/widgets/value_text.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

using engine::ControlInfo;
using Type = engine::EngineControlType;
namespace var = engine::var;

ControlWidget NumericWidget(const ControlInfo& control) {
  using Style = WidgetStyleCode;
  using Format = WidgetFormatCode;
  // By the logarithm of the width.
  constexpr std::pair<Style, Format> kSigned[] = {{Style::Int8, Format::Int8Range},
                                                  {Style::Int16, Format::Int16Range},
                                                  {Style::Int32, Format::Int32Range},
                                                  {Style::Int64, Format::Int64Range}};
  constexpr std::pair<Style, Format> kUnsigned[] = {{Style::Uint8, Format::Uint8Range},
                                                    {Style::Uint16, Format::Uint16Range},
                                                    {Style::Uint32, Format::Uint32Range},
                                                    {Style::Uint64, Format::Uint64Range}};
  const size_t size = std::min<size_t>(std::countr_zero(engine::IfrGetStorageWidth(control.opcode)),
                                       std::size(kSigned) - 1);
  const auto [style, format] =
      (DisplayOf(control) == NumberDisplay::SignedDecimal ? kSigned : kUnsigned)[size];
  return {WidgetTypeCode::EditBox, style, format};
}

NumericRangeRecord NumericRange(const ControlInfo& control) {
  return {WidenNumber(control, engine::IfrGetMinimum(control.opcode)),
          WidenNumber(control, engine::IfrGetMaximum(control.opcode)),
          engine::IfrGetStep(control.opcode), DisplayOf(control)};
}

OptionList BuildOptionList(const ControlInfo& control) {
  OptionList list;
  if (control.variable == var::kLanguage) {
    for (const engine::LanguageInfo& language : engine::Languages())
      list.options.push_back({language.name});
    return list;
  }
  const engine::ControlOptions options = engine::GetControlOptions(control);
  for (const engine::ControlOption& option : options.options)
    list.options.push_back({engine::HiiText(options.handle, option.text)});
  return list;
}

size_t SelectedOption(const ControlInfo& control) {
  if (control.variable == var::kDeleteBootOption || control.variable == var::kDeleteDriverOption)
    return 0;
  const std::vector<uint64_t> values = OptionValues(control);
  const auto find = [&](uint64_t value) { return std::find(values.begin(), values.end(), value); };

  auto option = find(engine::ReadQuestionNumber(control));
  if (option != values.end()) return option - values.begin();
  if (values.empty() || control.variable == var::kBootOrder ||
      control.variable == var::kDriverOrder)
    return 0;

  if (control.DefaultWidth() != 0)
    option = find(engine::ReadQuestionNumber(control, engine::ValueSource::StandardDefault));
  if (option == values.end() || EFI_ERROR(engine::WriteQuestionNumber(control, *option))) {
    option = std::min_element(values.begin(), values.end());
    engine::WriteQuestionNumber(control, *option);
  }
  return option - values.begin();
}

}  // namespace

NumberDisplay DisplayOf(const ControlInfo& control) {
  const auto numeric = control.opcode.As<uefi::ifr::Numeric>();
  return numeric ? static_cast<NumberDisplay>(numeric->display()) : NumberDisplay::UnsignedDecimal;
}

uint64_t WidenNumber(const ControlInfo& control, uint64_t number) {
  return ReadValueByStyle(WidgetValue::FromNumber(number), NumericWidget(control).style)
      .value_or(number);
}

std::optional<ControlWidget> MapControlToWidget(const ControlInfo& control) {
  using Widget = WidgetTypeCode;
  using Style = WidgetStyleCode;
  switch (control.type) {
    case Type::Text: return ControlWidget{Widget::TextLabel, Style::Text};
    case Type::Date: return ControlWidget{Widget::Date, Style::Date};
    case Type::Time: return ControlWidget{Widget::Time, Style::Time};
    case Type::OneOf:
      return ControlWidget{Widget::DropDown, Style::Option, WidgetFormatCode::Options};
    case Type::Checkbox: return ControlWidget{Widget::Switch, Style::Boolean};
    case Type::Numeric: return NumericWidget(control);
    case Type::String:
      return ControlWidget{Widget::EditBox, Style::Text, WidgetFormatCode::TextLength};
    default: return std::nullopt;
  }
}

std::vector<uint64_t> OptionValues(const ControlInfo& control) {
  std::vector<uint64_t> values;
  if (control.variable == var::kLanguage) {
    values.resize(engine::Languages().size());
    std::iota(values.begin(), values.end(), 0);
    return values;
  }
  for (const engine::ControlOption& option : engine::GetControlOptions(control).options)
    values.push_back(option.value);
  return values;
}

WidgetValue BuildControlValue(const ControlInfo& control) {
  switch (control.type) {
    case Type::Text: {
      const auto text = control.opcode.As<uefi::ifr::Text>();
      return WidgetValue::FromText(text ? engine::HiiText(control.handle, text->text) : u"");
    }
    case Type::Date:
    case Type::Time: {
      EFI_TIME now{};
      gRT->GetTime(&now, nullptr);
      return WidgetValue::FromTime(now);
    }
    case Type::OneOf:
      if (EvaluateControlState(control) == ControlState::Hidden) return {};
      return WidgetValue::FromNumber(SelectedOption(control));
    default: {
      engine::Bytes value(engine::IfrGetStorageWidth(control.opcode));
      engine::ReadQuestion(control, value);
      return WidgetValue::FromBytes(value);
    }
  }
}

ListData BuildControlFormat(const ControlInfo& control) {
  if (control.type == Type::OneOf) return BuildOptionList(control);
  if (control.type == Type::Numeric) return NumericRange(control);
  return TextLengthRecord{static_cast<uint16_t>(engine::IfrGetMinimum(control.opcode)),
                          static_cast<uint16_t>(engine::IfrGetMaximum(control.opcode))};
}

ControlState EvaluateControlState(const ControlInfo& control) {
  if (!control.handle) return ControlState::Hidden;
  switch (engine::CheckControlCondition(control)) {
    case engine::ConditionResult::None:
      return control.read_only ? ControlState::Disabled : ControlState::Normal;
    case engine::ConditionResult::Suppressed: return ControlState::Hidden;
    case engine::ConditionResult::GrayedOut: return ControlState::Disabled;
    default: return ControlState::Normal;
  }
}

}  // namespace gui
