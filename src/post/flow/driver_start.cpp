#include "post/flow/driver_start.h"

#include <utility>

#include "engine/hooks.h"
#include "engine/post_context.h"
#include "platform/post_handshake.h"
#include "post/flow/boot_flow.h"
#include "post/flow/hot_keys.h"
#include "post/screen/message_area.h"
#include "post/security/hdd_security.h"
#include "post/security/passwords.h"
#include "uefi/handle.h"

namespace post {
namespace {

EFI_STATUS PollPostRequest(uint8_t* setup_requested, platform::BootFlow* request) {
  if (!setup_requested || !request) return EFI_INVALID_PARAMETER;
  engine::PostKeyPollHook();
  *setup_requested = engine::post_context.SetupRequested;
  *request = engine::post_context.BootFlowRequest;
  return engine::post_context.HasRequest() ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS HandOverDrives() {
  UnlockHddSecurityOnce();
  return EFI_SUCCESS;
}

constexpr platform::PostHandshakeProtocol kHandshake = {
    .PollPostRequest = PollPostRequest,
    .ClosePostKeyPollEvent = ClosePostKeyPollEvent,
    .UnlockHddSecurityOnce = HandOverDrives,
};

constinit EFI_HANDLE handshake_handle = nullptr;

}  // namespace

void InitPostTextState() {
  message_area.Reset();
  CheckOsIndications();
}

void InstallPostHandshake() {
  uefi::Install(handshake_handle, &kHandshake);
  LocatePasswordPolicy();
  HidePasswordsFromTheOs();
}

void UninstallPostHandshake() {
  if (handshake_handle) uefi::Uninstall(std::exchange(handshake_handle, nullptr), &kHandshake);
}

}  // namespace post
