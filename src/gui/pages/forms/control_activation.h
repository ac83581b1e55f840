#pragma once

#include <memory>

#include "engine/records.h"
#include "gui/widgets/widget_value.h"

namespace gui {

/// Does what the user asked of an engine control: stores its new value and tells its driver,
/// follows its link, or runs its action. Then the page shows the effects.
void ActivateControl(const std::shared_ptr<engine::ControlInfo>& control, const WidgetValue& value);

}  // namespace gui
