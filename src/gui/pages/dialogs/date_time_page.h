#pragma once

namespace gui {

/// Opens the dialog that sets the real-time clock.
void OpenDateTimePage();

}  // namespace gui
