// What a row shows of an engine control: its widget, value, format and state.
#pragma once

#include "engine/records.h"
#include "gui/pages/tree/page_node.h"

namespace gui {

struct ControlWidget {
  WidgetTypeCode type;
  WidgetStyleCode style;
  WidgetFormatCode format = WidgetFormatCode::None;
};

/// The widget for a control's value. Nothing for a control that shows only its prompt.
std::optional<ControlWidget> MapControlToWidget(const engine::ControlInfo& control);

NumberDisplay DisplayOf(const engine::ControlInfo& control);

/// A number of the control's width as 64 bits, sign-extended if the control shows a sign.
uint64_t WidenNumber(const engine::ControlInfo& control, uint64_t number);

/// The values of a one-of's options, in the order of its list.
std::vector<uint64_t> OptionValues(const engine::ControlInfo& control);

/// For a one-of, the index of its option. A stored value that matches no option is replaced.
WidgetValue BuildControlValue(const engine::ControlInfo& control);

ListData BuildControlFormat(const engine::ControlInfo& control);

ControlState EvaluateControlState(const engine::ControlInfo& control);

}  // namespace gui
