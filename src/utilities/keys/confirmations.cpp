#include "utilities/keys/confirmations.h"

#include "engine/defaults.h"
#include "engine/engine_state.h"
#include "engine/exit_actions.h"
#include "engine/front_end.h"
#include "engine/hooks.h"
#include "engine/messages.h"
#include "gui/pages/board/tuning_mode.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "strings/driver.h"
#include "utilities/keys/save_settings.h"

namespace utilities {
namespace {

using engine::Message;

void Ask(Message question, void (*on_ok)()) {
  gui::ShowConfirmation(engine::GetMessageSpec(question), on_ok);
}

/// Shows values that have all been replaced at once.
void RefreshFramePageTexts() {
  gui::ApplyCachedLanguage();
  gui::RebuildPageRows();
  gui::RefreshAllPageTexts();
  gui::RefreshCurrentPage();
}

void SaveAndExit() {
  if (SaveSettings()) gui::LeaveGraphicalSetup();
}

void SaveAndReset() {
  if (SaveSettings()) LeaveSetupAndReset();
}

void SaveAndStay() {
  if (SaveSettings()) engine::SetupSaved = true;
  gui::RefreshCurrentPage();
}

/// A reset stays pending only if values were saved earlier.
void ReloadStoredValues() {
  engine::LoadPreviousValues();
  RefreshFramePageTexts();
}

/// The user stays in setup, and a reset that is due stays due.
void LoadPreviousValues() {
  const bool reset_on_exit = engine::ResetOnExit;
  ReloadStoredValues();
  engine::ResetOnExit = reset_on_exit;
}

void DiscardChanges() {
  ReloadStoredValues();
  engine::SetupSaved = false;
}

void DiscardAndExit() {
  DiscardChanges();
  gui::LeaveGraphicalSetup();
}

void DiscardAndShowFrontPage() {
  DiscardChanges();
  gui::CleanupGraphicalSetup();
  gui::ShowFrontPage();
}

void ResetWithoutSaving() {
  engine::SetupSaved = false;
  LeaveSetupAndReset();
}

void LoadOptimizedDefaults() {
  engine::InvokeHookWithArgs(engine::HOOK_LOAD_DEFAULTS, engine::LoadDefaultsMember,
                             engine::StandardDefaults, nullptr);
  gui::SnapshotOcSettings();
  gui::ShowDefaultsOnDashboard();
  RefreshFramePageTexts();
}

void SaveUserDefaults() {
  if (EFI_ERROR(engine::SaveUserDefaults())) return ShowSaveFailure();
  gui::TakeUiLanguageSnapshot();
}

void RestoreUserDefaults() {
  if (EFI_ERROR(engine::RestoreUserDefaults()))
    gui::ShowGraphicalMessageBoxIds(str::ErrorTitle, str::NoUserDefaults);
  RefreshFramePageTexts();
}

}  // namespace

void ConfirmSaveChanges() { Ask(Message::SaveValues, SaveAndStay); }

void ConfirmLoadPreviousValues() { Ask(Message::LoadPreviousValues, LoadPreviousValues); }

void ConfirmLoadOptimizedDefaults() { Ask(Message::LoadOptimizedDefaults, LoadOptimizedDefaults); }

void ConfirmSaveUserDefaults() { Ask(Message::SaveUserDefaults, SaveUserDefaults); }

void ConfirmRestoreUserDefaults() { Ask(Message::RestoreUserDefaults, RestoreUserDefaults); }

void ConfirmLeaveForFrontPage() { Ask(Message::ExitWithoutSaving, DiscardAndShowFrontPage); }

}  // namespace utilities

void gui::tools::ConfirmSaveAndReset() {
  utilities::Ask(engine::Message::SaveAndReset, utilities::SaveAndReset);
}

namespace engine::front_end {

void ConfirmSaveAndExit() { utilities::Ask(Message::SaveAndExit, utilities::SaveAndExit); }

void ConfirmExitWithoutSaving() {
  utilities::Ask(Message::ExitWithoutSaving, utilities::DiscardAndExit);
}

void ConfirmResetWithoutSaving() {
  utilities::Ask(Message::ResetWithoutSaving, utilities::ResetWithoutSaving);
}

EFI_STATUS LeaveCurrentPage() {
  if (!gui::CurrentFormPage() || gui::GoToParentPage()) return EFI_UNSUPPORTED;
  utilities::ConfirmLeaveForFrontPage();
  return EFI_SUCCESS;
}

}  // namespace engine::front_end
