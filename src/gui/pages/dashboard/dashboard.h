// Qiv mode: the board at a glance, with the few settings that most people want.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

void BuildDashboard();

/// The dashboard's root; null until it has been built.
PageNode* Dashboard();

/// Makes the dashboard the current page.
void ShowDashboard();

/// Has the preview of the CPU fan's curve follow the fan control.
void RefreshFanPreview();

/// Opens the fan page.
void OpenFanPage();

}  // namespace gui
