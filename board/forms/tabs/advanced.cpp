#include "board/forms/tabs/tabs.h"

namespace board {

void AddAdvancedRows(BoardForms& forms) { forms.LinkForEach(List::OtherFormSets); }

}  // namespace board
