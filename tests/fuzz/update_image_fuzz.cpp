#include "platform/flash_update.h"
#include "sandbox/machine.h"
#include "tests/fuzz/copying_decoder.h"
#include "uefi/handle.h"
#include "update/image/capsule.h"
#include "update/image/volume_walk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sandbox::PowerOn();
  uefi::Publish(&fuzz::kCopyingDecoder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uefi::Result<uefi::ByteView> image = update::FirmwareImageIn({data, size});
  if (!image) return 0;
  const auto found =
      update::FindFfsSection(*image, platform::UpdateFlashDriverFileGuid, EFI_SECTION_PE32);
  // Copying shows the sanitizer whether the result lies in memory that is still there.
  if (found) uefi::ToBytes(found->data);
  return 0;
}
