// A capsule that the firmware's early phase left in memory, as a flash-update boot leaves a drive's
// `PENDING.CAP`: found, unwrapped and taken apart as the next start does. The first byte is the
// size of `FwUpdCapGuid`, whose value follows (none when zero); the rest is the capsule.

#include "platform/flash_update.h"
#include "sandbox/machine.h"
#include "tests/fuzz/copying_decoder.h"
#include "uefi/handle.h"
#include "uefi/hob.h"
#include "update/image/capsule.h"
#include "update/image/volume_walk.h"

namespace {

struct HobList {
  EFI_HOB_HANDOFF_INFO_TABLE handoff{
      {EFI_HOB_TYPE_HANDOFF, sizeof(handoff)}, 0, BOOT_ON_FLASH_UPDATE};
  EFI_HOB_UEFI_CAPSULE capsule{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(capsule)}};
  EFI_HOB_GENERIC_HEADER end{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(end)};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sandbox::PowerOn();
  uefi::Publish(&fuzz::kCopyingDecoder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t wrapper_size = std::min<size_t>(data[0], size - 1);
  if (wrapper_size == 0) {
    platform::kFwUpdCapGuid.Delete();
  } else {
    platform::kFwUpdCapGuid.Write({data + 1, wrapper_size});
  }
  // The capsule lies in a buffer of its own, so that the sanitizer sees every read past its end.
  const uefi::Bytes capsule(data + 1 + wrapper_size, data + size);
  static HobList list;
  list.capsule.BaseAddress = reinterpret_cast<uintptr_t>(capsule.data());
  list.capsule.Length = capsule.size();
  gBS->InstallConfigurationTable(&HOB_LIST_GUID, &list);

  static_cast<void>(update::IsCutOff(capsule));
  const uefi::ByteView found = update::FindFlashUpdateCapsule();
  if (found.empty()) return 0;
  const uefi::Result<uefi::ByteView> image = update::FirmwareImageIn(found);
  if (!image) return 0;
  const auto section =
      update::FindFfsSection(*image, platform::UpdateFlashDriverFileGuid, EFI_SECTION_PE32);
  // Copying shows the sanitizer whether the result lies in memory that is still there.
  if (section) uefi::ToBytes(section->data);
  return 0;
}
