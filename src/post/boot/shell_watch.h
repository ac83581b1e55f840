#pragma once

namespace post {

/// Until `StopWatchingShell`, hands a shell that starts a clean text console.
void WatchShellStart();
void StopWatchingShell();

}  // namespace post
