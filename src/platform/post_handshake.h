#pragma once

#include <cstdint>

#include "platform/boot_flow.h"
#include "uefi/base.h"

namespace platform {

/// Lets a driver that runs before the POST wait see what the user has asked for so far.
struct PostHandshakeProtocol {
  static constexpr EFI_GUID kGuid = {
      0x42544F90, 0xB0C2, 0x42F2, {0x88, 0x4D, 0x27, 0x69, 0xAE, 0x65, 0x99, 0xC5}};

  /// Polls the keys; `EFI_NOT_READY` while nothing is asked for.
  EFI_STATUS (*PollPostRequest)(uint8_t* setup_requested, BootFlow* request);
  /// Stops the background poll, which would take the caller's keys.
  EFI_STATUS (*ClosePostKeyPollEvent)();
  EFI_STATUS (*UnlockHddSecurityOnce)();
};

}  // namespace platform
