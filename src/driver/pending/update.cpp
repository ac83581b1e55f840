// Stands in until the real one is built.

#include "gui/pages/tools.h"

void gui::tools::EnterQivFlash() {}
