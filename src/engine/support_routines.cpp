#include "engine/support_routines.h"

#include <algorithm>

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

intptr_t WideVSNPrint(char16_t* buffer, size_t size, const char16_t* format,
                      uefi::FormatArguments arguments) {
  if (!buffer || !format) return -1;
  if (size == 0) return 0;
  const std::u16string text = uefi::FormatList(format, arguments);
  const size_t length = std::min(text.size(), size - 1);
  std::copy_n(text.begin(), length, buffer);
  buffer[length] = u'\0';
  return static_cast<intptr_t>(length);
}

}  // namespace engine
