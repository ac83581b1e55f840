#include "uefi/hob.h"

namespace uefi {

const EFI_HOB_UEFI_CAPSULE* NextCapsuleHob(const EFI_HOB_GENERIC_HEADER* hob) {
  while (hob && hob->HobType != EFI_HOB_TYPE_END_OF_HOB_LIST && hob->HobLength >= sizeof(*hob)) {
    hob = reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(reinterpret_cast<const uint8_t*>(hob) +
                                                          hob->HobLength);
    if (hob->HobType == EFI_HOB_TYPE_UEFI_CAPSULE &&
        hob->HobLength >= sizeof(EFI_HOB_UEFI_CAPSULE)) {
      return reinterpret_cast<const EFI_HOB_UEFI_CAPSULE*>(hob);
    }
  }
  return nullptr;
}

}  // namespace uefi
