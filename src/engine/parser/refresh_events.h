#pragma once

// A question with a REFRESH_ID is loaded again whenever the event group of that GUID is signalled.

#include "engine/records.h"

namespace engine {

/// Does nothing for a control that is watched already.
void WatchRefreshGroup(ControlInfo& control);

void CloseRefreshEvent(const ControlInfo& control);
void CloseRefreshEvents();

}  // namespace engine
