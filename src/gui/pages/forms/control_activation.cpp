#include "gui/pages/forms/control_activation.h"

#include "engine/driver/callbacks.h"
#include "engine/driver/config_routing.h"
#include "engine/engine_state.h"
#include "engine/ifr/accessors.h"
#include "engine/question_value.h"
#include "gui/pages/dialogs/password_dialog.h"
#include "gui/pages/forms/control_values.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/forms/special_controls.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "post/boot/option_deletion.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

using engine::ControlInfo;
using Type = engine::EngineControlType;
namespace var = engine::var;

EFI_STATUS TellDriver(const ControlInfo& control) {
  return control.interactive
             ? engine::CallControlCallback(control, engine::CallbackAction::Changing)
             : EFI_SUCCESS;
}

/// A driver that refuses the value has the old one put back.
EFI_STATUS StoreValue(const ControlInfo& control, const WidgetValue& value) {
  engine::Bytes bytes(value.Bytes().begin(), value.Bytes().end());
  bytes.resize(engine::IfrGetStorageWidth(control.opcode));
  engine::SavePreviousValue(&control);
  RETURN_IF_ERROR(engine::WriteQuestion(control, bytes));
  if (const EFI_STATUS status = TellDriver(control); EFI_ERROR(status) && status != EFI_NOT_FOUND)
    return status;
  if (control.reset_required) engine::ResetOnExit = true;
  return EFI_SUCCESS;
}

void ChooseOption(const ControlInfo& control, size_t index) {
  const std::vector<uint64_t> values = OptionValues(control);
  if (index >= values.size() ||
      EFI_ERROR(StoreValue(control, WidgetValue::FromNumber(values[index]))))
    return;
  if (control.variable == var::kLanguage) return ApplyCachedLanguage();

  // The first option of a deleting one-of only invites a choice.
  const bool deletes_boot_option = control.variable == var::kDeleteBootOption;
  if (index == 0 || (!deletes_boot_option && control.variable != var::kDeleteDriverOption)) return;
  (deletes_boot_option ? post::DeleteBootOption
                       : post::DeleteDriverOption)(static_cast<uint16_t>(values[index]));
  RebuildPageRows();
}

void SetClock(const ControlInfo& control, const EFI_TIME& wanted) {
  EFI_TIME time{};
  gRT->GetTime(&time, nullptr);
  if (control.type == Type::Date) {
    time.Year = wanted.Year;
    time.Month = wanted.Month;
    time.Day = wanted.Day;
  } else {
    time.Hour = wanted.Hour;
    time.Minute = wanted.Minute;
    time.Second = wanted.Second;
  }
  engine::SavePreviousValue(&control);
  const auto fields = control.opcode.As<uefi::ifr::DateTime>();
  if (!EFI_ERROR(gRT->SetTime(&time)) && fields &&
      fields->storage() == uefi::ifr::DateTimeStorage::Variable)
    TellDriver(control);
}

void FollowLink(const std::shared_ptr<ControlInfo>& shared) {
  const ControlInfo& control = *shared;
  const bool handled = ActivateSpecialControl(shared);
  if (control.destination == engine::kNoPage) return;
  engine::SavePreviousValue(nullptr);
  if (!control.interactive) {
    if (!handled) ShowFormPage(control.destination);
    return;
  }
  RebuildPopupListFor(shared);
  const EFI_STATUS status = TellDriver(control);
  ShowFormPage(status == EFI_SUCCESS || status == EFI_UNSUPPORTED ? control.destination
                                                                  : control.page);
}

void RunAction(const ControlInfo& control) {
  engine::RouteActionConfig(control);
  engine::SavePreviousValue(nullptr);
  TellDriver(control);
}

}  // namespace

void ActivateControl(PageNode& node, const WidgetValue& value) {
  // A copy, because the page may be built again meanwhile.
  const std::shared_ptr<ControlInfo> control = node.data.control;
  if (!control) return;
  switch (control->type) {
    case Type::Submenu:
    case Type::Reference: FollowLink(control); break;
    case Type::Password: return ShowPasswordDialog(control);
    case Type::Action: RunAction(*control); break;
    case Type::OneOf: ChooseOption(*control, value.Number()); break;
    case Type::Date:
    case Type::Time:
      // A picker that was cancelled reports no value.
      if (value.HasValue()) SetClock(*control, value.Time());
      break;
    default:
      StoreValue(*control, value);
      // The field shows the number or text as stored, not as typed.
      MarkNumericRows(node);
  }
  RefreshCurrentPage();
}

}  // namespace gui
