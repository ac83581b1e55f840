#pragma once

// The hook members around the board's `OsBootDirectoryProtocol`; without it they do nothing.

namespace post {

/// Member of `HOOK_SETUP_ENTRY`.
void NotifyOsBootDirectory();

/// Member of `HOOK_BEFORE_EFI_BOOT`: starts the named boot manager from each fixed disk that has
/// it.
void BootOsLoaderDirect();

}  // namespace post
