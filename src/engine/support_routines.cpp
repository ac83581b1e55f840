#include "engine/support_routines.h"

#include "uefi/bytes.h"
#include "uefi/handle.h"

namespace engine {

EFI_STATUS SignalEventGuid(const EFI_GUID& guid) {
  EFI_HANDLE handle = nullptr;
  if (!EFI_ERROR(uefi::InstallMarker(handle, guid))) uefi::UninstallMarker(handle, guid);
  return EFI_SUCCESS;
}

void ZeroAndFreeString(std::u16string& secret) {
  // Characters that were rubbed out while typing still lie beyond the end.
  secret.resize(secret.capacity());
  uefi::Wipe({reinterpret_cast<uint8_t*>(secret.data()), secret.size() * sizeof(char16_t)});
  std::u16string().swap(secret);
}

}  // namespace engine
