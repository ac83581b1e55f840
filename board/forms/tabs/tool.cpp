#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddToolRows(BoardForms& forms) {
  forms.WithAccess(ControlAccess::GrayedForUser, [&] {
    forms.Command(BuiltInAction::UpdateBios, str::BiosUpdate, str::BiosUpdateHelp);
  });
}

}  // namespace board
