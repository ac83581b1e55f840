#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddExitRows(BoardForms& forms) {
  forms.Command(BuiltInAction::LoadOptimizedDefaults, str::LoadDefaults, str::LoadDefaultsHelp);
  forms.Command(BuiltInAction::SaveAndReset, str::SaveAndReset, str::SaveAndResetHelp);
  forms.Command(BuiltInAction::ExitWithoutSaving, str::DiscardAndExit, str::DiscardAndExitHelp);
  forms.Launcher(var::kLaunchShell, str::LaunchShell, str::LaunchShellHelp);
}

}  // namespace board
