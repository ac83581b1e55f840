// Controls whose condition compares one of the engine's special variables: items of a list that the
// engine generates, built-in actions, and programs to start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/records.h"

namespace gui {

/// One element of a template.
struct TemplateItem {
  std::shared_ptr<engine::ControlInfo> control;
  /// When set, these take the place of the control's own strings.
  std::function<std::u16string()> prompt = nullptr;
  std::function<std::u16string()> help = nullptr;
};

bool IsTemplateControl(const engine::ControlInfo& control);

/// A copy of the template for each element that its list has now.
std::vector<TemplateItem> ExpandTemplateControl(const engine::ControlInfo& control);

/// Runs what a link stands for, if it is special. False when the link is still to be followed.
bool ActivateSpecialControl(const std::shared_ptr<engine::ControlInfo>& control);

/// Builds the popup list anew for `control`: a driver that asks for a choice while it handles the
/// control gets a list that stands for it.
void RebuildPopupListFor(const std::shared_ptr<engine::ControlInfo>& control);

}  // namespace gui
