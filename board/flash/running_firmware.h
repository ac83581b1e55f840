#pragma once

#include "board/flash/update_header.h"

namespace board {

/// Tells a flash driver which board it runs on. One that came in a file cannot know by itself.
struct RunningFirmwareProtocol {
  static constexpr EFI_GUID kGuid = "6D1C94E7-3A58-4B26-8F0D-C47B2E95A163"_guid;

  FirmwareIdentity identity;
};

EFI_STATUS PublishRunningFirmware();

}  // namespace board
