#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddExitRows(BoardForms& forms) {
  using enum BuiltInAction;
  forms.Subtitle(str::LeaveSetup);
  forms.Command(SaveAndReset, str::SaveAndReset, str::SaveAndResetHelp);
  forms.Command(SaveAndExit, str::SaveAndExit, str::SaveAndExitHelp);
  forms.Command(ExitWithoutSaving, str::DiscardAndExit, str::DiscardAndExitHelp);
  forms.Command(ResetWithoutSaving, str::DiscardAndReset, str::DiscardAndResetHelp);

  forms.Subtitle(str::StayInSetup);
  forms.Command(SaveChanges, str::SaveChanges, str::SaveChangesHelp);
  forms.Command(LoadPreviousValues, str::DiscardChanges, str::DiscardChangesHelp);
  forms.Launcher(var::kLaunchShell, str::LaunchShell, str::LaunchShellHelp);
  forms.Named(forms.Action(str::FrontPage, str::FrontPageHelp), str::FrontPage).Interactive();

  forms.Subtitle(str::Defaults);
  forms.Command(LoadOptimizedDefaults, str::LoadDefaults, str::LoadDefaultsHelp);
  forms.Command(SaveUserDefaults, str::SaveUserDefaults, str::SaveUserDefaultsHelp);
  forms.Command(RestoreUserDefaults, str::RestoreUserDefaults, str::RestoreUserDefaultsHelp);
}

}  // namespace board
