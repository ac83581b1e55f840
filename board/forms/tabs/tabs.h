#pragma once

// What is on each tab. These functions run in the firmware and, to generate the built-in setup
// data, on the build machine: they describe forms and call nothing else.

#include "board/forms/board_forms.h"

namespace board {

void AddFavoritesRows(BoardForms& forms);
void AddMainRows(BoardForms& forms);
void AddTuningRows(BoardForms& forms);
void AddAdvancedRows(BoardForms& forms);
void AddMonitorRows(BoardForms& forms);
void AddBootRows(BoardForms& forms);
void AddToolRows(BoardForms& forms);
void AddExitRows(BoardForms& forms);

}  // namespace board
