#include "gui/pages/board/user_access.h"

#include "engine/conditions.h"
#include "engine/ifr/accessors.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "gui/pages/forms/control_values.h"

namespace gui {
namespace {

bool IsUser() { return engine::post_context.AccessLevel == engine::AccessLevel::User; }

/// Leaves out what only lets conditions see a value.
bool IsRow(const engine::ControlInfo& control) {
  return control.opcode && control.prompt != 0 && control.visible;
}

/// The state of the first row that `matches`.
ControlState StateOfQuestion(auto&& matches) {
  for (const engine::PageInfo& page : engine::Pages()) {
    if (!page.handle) continue;
    for (const engine::ControlInfo* control : page.controls) {
      if (IsRow(*control) && matches(*control)) return EvaluateControlState(*control);
    }
  }
  return ControlState::Normal;
}

}  // namespace

ControlState UserAccessTo(engine::VariableIndex variable, size_t offset) {
  if (!IsUser()) return ControlState::Normal;
  return StateOfQuestion([&](const engine::ControlInfo& control) {
    return control.HasStorage() && control.variable == variable &&
           engine::IfrGetVarOffset(control) == offset;
  });
}

ControlState UserAccessToSetting(const uefi::Variable& variable, size_t offset) {
  if (!IsUser()) return ControlState::Normal;
  const std::optional<engine::VariableIndex> index =
      engine::FindVariable(variable.name, variable.vendor);
  return index ? UserAccessTo(*index, offset) : ControlState::Normal;
}

ControlState UserAccessToLauncher(const EFI_GUID& file) {
  if (!IsUser()) return ControlState::Normal;
  return StateOfQuestion([&](const engine::ControlInfo& control) {
    const std::optional<engine::SpecialCondition> condition = engine::FindConditionCompare(control);
    return condition && condition->special->launches_file && condition->special->guid == file;
  });
}

}  // namespace gui
