// What the update page asks of the internet update, which defines these functions.
#pragma once

namespace update {

/// Whether the firmware's network drivers run. If not, offers to restart with them.
bool EnsureNetworkStack();

/// Opens the internet update's dialog over the update page.
void EnterInternetUpdate();

}  // namespace update
