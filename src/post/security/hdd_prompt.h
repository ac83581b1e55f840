#pragma once

// Asking for the passwords of locked drives during POST.

#include "platform/hdd_security.h"

namespace post {

/// Member of `HOOK_POST_SECURITY`: prompts for each locked drive, now and whenever one arrives.
/// Always false, as it is no login.
bool RegisterHddArrival();

/// Prompts for each locked drive that has not been asked for yet.
void PromptLockedDrives();

/// Three tries of the user password, then the rest of five for the master password. The drive may
/// stay locked; POST goes on.
void UnlockHddAtPost(platform::HddDeviceRecord& drive);

}  // namespace post
