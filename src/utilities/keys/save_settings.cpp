#include "utilities/keys/save_settings.h"

#include "engine/defaults.h"
#include "engine/engine_state.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/graphical_setup.h"
#include "post/boot/save_setup.h"
#include "post/boot/stored_value.h"
#include "strings/driver.h"
#include "utilities/favorites/keepsy_list.h"

namespace utilities {
namespace {

/// Stores what the pages keep outside the forms' variables.
EFI_STATUS SavePageSettings() {
  post::FirstFailure result;
  result.Note(gui::SaveFPLayoutOrder());
  result.Note(StoreKeepsyList());
  return result.status();
}

/// From now on, discarding returns to this language.
void KeepLanguage() {
  engine::LanguageAtStart = engine::CopyCachedVariable(engine::var::kLanguage);
  gui::TakeUiLanguageSnapshot();
}

}  // namespace

bool SaveSettings() {
  const EFI_STATUS dashboard = gui::CommitDashboardChoices();
  const EFI_STATUS forms = post::SaveAllSetupVariables();
  // A rule that refuses has shown its own message, and nothing at all is stored.
  if (forms == EFI_ABORTED) return false;
  const EFI_STATUS pages = SavePageSettings();
  if (EFI_ERROR(dashboard) || EFI_ERROR(pages) || EFI_ERROR(forms)) {
    ShowSaveFailure();
    return false;
  }
  KeepLanguage();
  return true;
}

void ShowSaveFailure() { gui::ShowGraphicalMessageBoxIds(str::ErrorTitle, str::SaveFailed); }

void LeaveSetupAndReset() {
  engine::ResetOnExit = true;
  gui::LeaveGraphicalSetup();
}

}  // namespace utilities
