#include "uefi/firmware_volume.h"

#include "uefi/handle.h"

namespace uefi {

Result<PoolBuffer> ReadFirmwareSection(EFI_HANDLE volume, const EFI_GUID& file,
                                       EFI_SECTION_TYPE type, size_t instance) {
  auto* files = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  if (files == nullptr) return Error{EFI_UNSUPPORTED};
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  const EFI_STATUS status =
      files->ReadSection(files, &file, type, instance, &data, &size, &authentication);
  if (EFI_ERROR(status)) return Error{status};
  return PoolBuffer(data, size);
}

Result<PoolBuffer> FindFirmwareSection(const EFI_GUID& file, EFI_SECTION_TYPE type,
                                       size_t instance) {
  for (EFI_HANDLE volume : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    if (Result<PoolBuffer> section = ReadFirmwareSection(volume, file, type, instance))
      return section;
  }
  return Error{EFI_NOT_FOUND};
}

EFI_HANDLE FindVolumeWithFile(const EFI_GUID& file) {
  for (EFI_HANDLE volume : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    auto* files = ProtocolOn<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
    size_t size = 0;
    EFI_FV_FILETYPE type = 0;
    uint32_t attributes = 0;
    uint32_t authentication = 0;
    if (!EFI_ERROR(
            files->ReadFile(files, &file, nullptr, &size, &type, &attributes, &authentication)))
      return volume;
  }
  return nullptr;
}

}  // namespace uefi
