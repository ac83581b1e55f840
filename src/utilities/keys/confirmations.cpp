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
#include "gui/pages/dialogs/password_dialog.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/front_page/boot_pages.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "strings/driver.h"
#include "utilities/keys/save_settings.h"

namespace utilities {
namespace {

using engine::Message;

struct MessageBoxSpec {
  platform::MessageSpec message;
  DialogActionId action = DialogActionId::None;
};

/// What the message box shows next.
MessageBoxSpec message_box;

void Ask(Message question, DialogActionId action) {
  SetMessageBoxSpec(engine::GetMessageSpec(question), action);
  ShowMessageBox();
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
  // A load that fails has changed nothing.
  if (EFI_ERROR(engine::LoadDefaultsHook(engine::StandardDefaults, nullptr))) {
    gui::ShowGraphicalMessageBoxIds(str::ErrorTitle, str::DefaultsNotLoaded);
    return;
  }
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

void ConfirmSaveChanges() { Ask(Message::SaveValues, DialogActionId::SaveAndStay); }

void ConfirmLoadPreviousValues() {
  Ask(Message::LoadPreviousValues, DialogActionId::LoadPreviousValues);
}

void ConfirmLoadOptimizedDefaults() {
  Ask(Message::LoadOptimizedDefaults, DialogActionId::LoadOptimizedDefaults);
}

void ConfirmSaveUserDefaults() { Ask(Message::SaveUserDefaults, DialogActionId::SaveUserDefaults); }

void ConfirmRestoreUserDefaults() {
  Ask(Message::RestoreUserDefaults, DialogActionId::RestoreUserDefaults);
}

void ConfirmLeaveForFrontPage() {
  Ask(Message::ExitWithoutSaving, DialogActionId::DiscardToStartPage);
}

}  // namespace utilities

namespace gui::tools {

void SetMessageBoxSpec(const platform::MessageSpec& message, DialogActionId action) {
  utilities::message_box = {message, action};
}

void ShowMessageBox() {
  const DialogActionId action = utilities::message_box.action;
  ShowConfirmation(
      utilities::message_box.message, [action] { OnDialogAction(action); },
      [action] { OnDialogCancel(action); });
}

void OnDialogAction(DialogActionId action) {
  using Id = DialogActionId;
  using namespace utilities;
  switch (action) {
    case Id::SaveAndExit: return SaveAndExit();
    case Id::SaveAndReset: return SaveAndReset();
    case Id::DiscardAndExit: return DiscardAndExit();
    case Id::ResetWithoutSaving: return ResetWithoutSaving();
    case Id::SaveAndStay: return SaveAndStay();
    case Id::LoadPreviousValues: return LoadPreviousValues();
    case Id::LoadOptimizedDefaults: return LoadOptimizedDefaults();
    case Id::SaveUserDefaults: return SaveUserDefaults();
    case Id::RestoreUserDefaults: return RestoreUserDefaults();
    case Id::WriteBootOrder: return WriteFrontBootOrder();
    case Id::DiscardToStartPage: return DiscardAndShowFrontPage();
    case Id::ClearOldPassword: return ClearOldPassword();
    case Id::PasswordRetry: return ReturnToPasswordDialog();
    case Id::PostMessageBox: return AnswerPostMessageBox(platform::kAnswerOk);
    case Id::LeaveBbsMenu: return ShowFrontPage();
    // Only the message was to be seen; the page beneath is shown again.
    case Id::None:
    case Id::Information:
    case Id::NoValidFile: return;
  }
}

void OnDialogCancel(DialogActionId action) {
  using Id = DialogActionId;
  switch (action) {
    case Id::WriteBootOrder: return ShowFrontBootPage();
    case Id::LeaveBbsMenu: return ShowBbsMenuPage();
    case Id::ClearOldPassword: return ReturnToPasswordDialog();
    case Id::PasswordRetry: return ShowCurrentPage();
    case Id::PostMessageBox: return AnswerPostMessageBox(platform::kAnswerCancel);
    // The other confirmations go back to the page beneath, which closing the box has shown.
    default: return;
  }
}

}  // namespace gui::tools

void gui::tools::ConfirmSaveAndReset() {
  utilities::Ask(engine::Message::SaveAndReset, utilities::DialogActionId::SaveAndReset);
}

namespace engine::front_end {

using utilities::DialogActionId;

void ConfirmSaveAndExit() { utilities::Ask(Message::SaveAndExit, DialogActionId::SaveAndExit); }

void ConfirmExitWithoutSaving() {
  utilities::Ask(Message::ExitWithoutSaving, DialogActionId::DiscardAndExit);
}

void ConfirmResetWithoutSaving() {
  utilities::Ask(Message::ResetWithoutSaving, DialogActionId::ResetWithoutSaving);
}

EFI_STATUS LeaveCurrentPage() {
  if (!gui::CurrentFormPage() || gui::GoToParentPage()) return EFI_UNSUPPORTED;
  utilities::ConfirmLeaveForFrontPage();
  return EFI_SUCCESS;
}

}  // namespace engine::front_end
