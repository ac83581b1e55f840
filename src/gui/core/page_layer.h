#pragma once

// What the core needs of the pages above it. The page layer defines these.

namespace gui {

/// Shows the current page again if `PageReloadRequest` is set, and clears the request.
void ServePageReloadRequest();

/// Marks the first image control on the first-child path of the current page for an update, and
/// flushes the updates.
void RefreshFirstPageImage();

}  // namespace gui
