// The dashboard's cards with live readings.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

void AddTemperatureCard(PageNode& page);
void AddFanCard(PageNode& page);

/// Takes the next reading. After a whole round the graph gets a sample.
void RefreshDashboardMonitor();

/// Takes all readings and sets the fans turning, for a dashboard that has just come into sight.
void StartDashboardMonitor();

/// Without `run` every fan stands still.
void UpdateFanIcons(bool run);

}  // namespace gui
