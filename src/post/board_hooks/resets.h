#pragma once

// Hook members around a reset of the machine.

namespace post {

/// Member of `HOOK_POST_LOGO_SCREEN`: resets when another driver has asked for it.
void ResetRequestHook();

/// Member of `HOOK_SETUP_EXIT_RESET`.
void ClearCmosFlagHook();

/// Member of `HOOK_SETUP_EXIT_RESET`: has the SATA drives forget their settings, among them the
/// frozen state of their security, at the reset.
void AtaSetFeaturesBeforeReset();

}  // namespace post
