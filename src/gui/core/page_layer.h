#pragma once

// What the core needs of the pages above it. The page layer defines these.

namespace gui {

/// Marks the first image control on the first-child path of the current page for an update, and
/// flushes the updates.
void RefreshFirstPageImage();

/// Shows the current page again, with the focus it had, when a control has asked for that since
/// the last call. The main loop calls it once per pass.
void ServePageReloadRequest();

}  // namespace gui
