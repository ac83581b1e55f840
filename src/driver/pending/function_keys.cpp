// Stands in until the real one is built.

#include "engine/front_end.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/dialogs/date_time_page.h"
#include "gui/pages/dialogs/password_dialog.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/tools.h"

void gui::tools::DispatchFunctionKey(const platform::KeyRecord&) {}
void gui::tools::RunGuiAction(uint16_t) {}
void gui::tools::ConfirmSaveAndReset() {}
void gui::tools::OnHelpKey() {}
void gui::tools::TakeEntryValueSnapshot() {}
void gui::tools::ShowLastModifiedDialog() {}
void gui::ShowPasswordDialog(std::shared_ptr<engine::ControlInfo>) {}
void gui::OpenDateTimePage() {}
void gui::RunBootMenuFromSetup() {}
EFI_STATUS engine::front_end::LeaveCurrentPage() { return EFI_UNSUPPORTED; }
void engine::front_end::ConfirmSaveAndExit() {}
void engine::front_end::ConfirmExitWithoutSaving() { gui::LeaveGraphicalSetup(); }
void engine::front_end::ConfirmResetWithoutSaving() {}
