// Qiv mode: the board at a glance, with the few settings that most people want.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

void BuildDashboard();

/// The dashboard's root; null until it has been built.
PageNode* Dashboard();

/// Makes the dashboard the current page.
void ShowDashboard();

/// Puts the tuning mode and the boot order that were chosen on the dashboard among the unsaved
/// values. Each choice is handed over once, so it cannot undo what is edited later. Fails when the
/// boot order could not be handed over.
EFI_STATUS CommitDashboardChoices();

/// Drops those choices, and shows the values that loading the defaults has left.
void ShowDefaultsOnDashboard();

/// Draws the CPU fan's curve anew.
void RefreshFanPreview();

/// Opens the fan page.
void OpenFanPage();

}  // namespace gui
