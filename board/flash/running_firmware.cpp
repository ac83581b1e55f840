#include "board/flash/running_firmware.h"

#include "platform/build_settings.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace board {

EFI_STATUS PublishRunningFirmware() {
  static RunningFirmwareProtocol running;
  const platform::BuildSettings& build = platform::kBuildSettings;
  uefi::CopyText(running.identity.model, build.update_model);
  uefi::CopyText(running.identity.version_major, build.version_major);
  uefi::CopyText(running.identity.version_minor, build.version_minor);
  uefi::CopyText(running.identity.build_date, build.build_date);
  return uefi::Publish(&running);
}

}  // namespace board
