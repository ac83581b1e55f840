// Stands in until the real one is built.

#include "gui/pages/dashboard/dashboard.h"

void gui::BuildDashboard() {}
gui::PageNode* gui::Dashboard() { return nullptr; }
void gui::ShowDashboard() {}
void gui::RefreshFanPreview() {}
