#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddTuningRows(BoardForms& forms) { forms.Subtitle(str::TuningTab); }

}  // namespace board
