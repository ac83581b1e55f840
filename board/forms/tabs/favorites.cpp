#include "board/forms/tabs/tabs.h"

namespace board {

// The setup browser fills this tab with the rows that the user picked.
void AddFavoritesRows(BoardForms&) {}

}  // namespace board
