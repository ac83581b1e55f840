#pragma once

// Another driver may write to the text console while setup is on the screen: a driver's callback
// shows a message box of its own and waits for a key, say. The console draws onto the same display,
// and nothing of ours would otherwise paint over what it left there.

namespace gui {

/// From now on, every service of the system table's console output that changes what it shows
/// has the whole screen composited again at the next flush.
void WatchConsoleOutput();
/// Gives the console its own services back.
void StopWatchingConsoleOutput();

}  // namespace gui
