#include "tests/support/firmware_files.h"

#include "generated/firmware_files.h"
#include "sandbox/firmware_volume.h"
#include "uefi/firmware_volume.h"

namespace test {

void AddFirmwareFiles() {
  for (const auto& file : resources::FirmwareFiles()) {
    if (uefi::FindVolumeWithFile(file.guid)) continue;
    sandbox::AddFirmwareSection(file.guid, EFI_SECTION_RAW, file.data);
  }
}

}  // namespace test
