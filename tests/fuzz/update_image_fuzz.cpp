#include <cstring>

#include "platform/flash_update.h"
#include "sandbox/machine.h"
#include "uefi/handle.h"
#include "uefi/protocol/decompress.h"
#include "update/image/capsule.h"
#include "update/image/volume_walk.h"

namespace {

/// Copies its input, so that the fuzzer easily gets inside a compressed section.
constexpr EFI_DECOMPRESS_PROTOCOL kDecoder{
    [](auto*, const void*, uint32_t size, uint32_t* output_size, uint32_t* scratch_size) {
      *output_size = size;
      *scratch_size = 1;
      return EFI_SUCCESS;
    },
    [](auto*, const void* source, uint32_t size, void* output, uint32_t, void*, uint32_t) {
      std::memcpy(output, source, size);
      return EFI_SUCCESS;
    }};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sandbox::PowerOn();
  uefi::Publish(&kDecoder);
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
