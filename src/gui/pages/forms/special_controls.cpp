#include "gui/pages/forms/special_controls.h"

#include "engine/conditions.h"
#include "engine/driver/callbacks.h"
#include "engine/engine_state.h"
#include "engine/health/driver_health.h"
#include "engine/messages.h"
#include "engine/post_context.h"
#include "engine/variable_cache.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/dialogs/popup_list.h"
#include "gui/pages/forms/control_values.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/launch.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "post/boot/launcher.h"
#include "post/boot/order_editing.h"
#include "post/security/hdd_security.h"

namespace gui {
namespace {

using engine::SpecialKind;
using engine::SpecialVariable;

/// The built-in actions that leave a popup list standing for their control.
constexpr uint16_t kPopupActions[] = {12, 13};

/// Nothing is started while a reset is pending, or while POST holds the machine in setup.
bool MayLaunch() {
  if (engine::ResetOnExit) tools::ConfirmSaveAndReset();
  return !engine::ResetOnExit && !engine::post_context.HoldInSetup;
}

EFI_STATUS LaunchProgram(const SpecialVariable& special) {
  EFI_STATUS status = special.launches_file ? post::LaunchFvFile(special.guid) : EFI_NOT_FOUND;
  std::u16string_view paths = special.launches_paths ? special.paths : std::u16string_view();
  while (EFI_ERROR(status) && !paths.empty()) {
    const std::u16string_view path = paths.substr(0, paths.find(u'|'));
    paths.remove_prefix(std::min(path.size() + 1, paths.size()));
    status = post::LaunchFileOnAnyVolume(path);
  }
  return status;
}

void SelectLegacyGroup(size_t group) {
  post::SelectLegacyBootOption(group);
  if (const post::BootOptionRecord* selected = post::CurrentLegacyGroup()) {
    engine::WriteControlNumber(engine::var::kLegacyDeviceCount, 0, selected->legacyCount());
  }
}

void RunBuiltInAction(const std::shared_ptr<engine::ControlInfo>& control, uint16_t key) {
  if (std::ranges::find(kPopupActions, key) != std::end(kPopupActions)) {
    ShowCurrentPage();
    RebuildPopupListFor(control);
  }
  tools::RunGuiAction(key);
}

bool RunItem(const std::shared_ptr<engine::ControlInfo>& shared, SpecialKind kind, uint16_t key) {
  engine::ControlInfo& control = *shared;
  switch (kind) {
    case SpecialKind::BootOptions:
      if (MayLaunch()) LaunchFromSetup([key] { return post::LaunchBootOption(key); });
      return true;
    case SpecialKind::BuiltInAction: RunBuiltInAction(shared, key); return true;
    case SpecialKind::QuestionList: engine::CallQuestionChanged(control.handle, key, 0); break;
    case SpecialKind::LegacyGroups: SelectLegacyGroup(key); break;
    case SpecialKind::DriveSecurity:
      post::RefreshIdeSecDev(key);
      post::RefreshHddSecurityPage();
      break;
    case SpecialKind::HealthDrivers: engine::RefreshDriverHealthList(key); break;
    case SpecialKind::HealthEntries:
      engine::ProcessDriverHealthEntry(control, key);
      RebuildPageRows();
      break;
    default: break;
  }
  return false;
}

}  // namespace

void RebuildPopupListFor(const std::shared_ptr<engine::ControlInfo>& control) {
  PageNodeData record;
  record.kind = ItemKindCode::ControlValue;
  record.control = control;
  record.state = [control] { return EvaluateControlState(*control); };
  BuildPopupListPage();
  FillPopupListControl(*PopupListNode(), record);
}

bool ActivateSpecialControl(const std::shared_ptr<engine::ControlInfo>& control) {
  const auto condition = engine::FindConditionCompare(*control);
  if (!condition) return false;
  const SpecialVariable& special = *condition->special;
  if (special.acts) return RunItem(control, special.kind, condition->key);
  if (!special.launches_file && !special.launches_paths) return false;

  if (MayLaunch() && EFI_ERROR(LaunchFromSetup([&] { return LaunchProgram(special); }))) {
    ShowConfirmation(engine::GetMessageSpec(engine::Message::ShellBlockedBySecureBoot));
  }
  return true;
}

}  // namespace gui
