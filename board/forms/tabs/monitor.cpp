#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddMonitorRows(BoardForms& forms) { forms.Subtitle(str::MonitorTab); }

}  // namespace board
