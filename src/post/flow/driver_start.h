#pragma once

// The members of `HOOK_DRIVER_START`.
namespace post {

/// Prepares the message area and takes the operating system's request for setup.
void InitPostTextState();

void InstallPostHandshake();
/// For a driver start that fails afterwards.
void UninstallPostHandshake();

}  // namespace post
