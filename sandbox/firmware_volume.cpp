#include "sandbox/firmware_volume.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "sandbox/services.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"

namespace sandbox {
namespace {

using Self = EFI_FIRMWARE_VOLUME2_PROTOCOL;

constexpr EFI_GUID kVolumeName = "5A9DB0C5-7E11-4C52-9B5D-3F0E6C1A7D20"_guid;

struct Section {
  EFI_GUID file;
  EFI_SECTION_TYPE type;
  uefi::Bytes data;
};

struct Volume {
  EFI_HANDLE handle = nullptr;
  uefi::DevicePath path;
  Self protocol{};
  std::vector<Section> sections;
};

const Section* FindSection(const EFI_GUID& file, EFI_SECTION_TYPE type, size_t instance) {
  for (const Section& section : The<Volume>().sections) {
    if (section.file != file || (type != EFI_SECTION_ALL && section.type != type)) continue;
    if (instance-- == 0) return &section;
  }
  return nullptr;
}

EFI_STATUS ReadSection(Self*, const EFI_GUID* name, EFI_SECTION_TYPE type, size_t instance,
                       void** buffer, size_t* size, uint32_t* authentication) {
  if (name == nullptr || buffer == nullptr || authentication == nullptr)
    return EFI_INVALID_PARAMETER;
  const Section* section = FindSection(*name, type, instance);
  if (section == nullptr) return EFI_NOT_FOUND;
  *authentication = 0;
  const size_t room = std::exchange(*size, section->data.size());
  if (*buffer == nullptr) {
    *buffer = CopyToPool(section->data);
    return EFI_SUCCESS;
  }
  std::memcpy(*buffer, section->data.data(), std::min(room, *size));
  return room < *size ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

/// Answers only the question whether a file is there: the files are not kept in their packed form.
EFI_STATUS ReadFile(Self*, const EFI_GUID* name, void** buffer, size_t* size, EFI_FV_FILETYPE* type,
                    uint32_t* attributes, uint32_t*) {
  const Section* first = FindSection(*name, EFI_SECTION_ALL, 0);
  if (first == nullptr) return EFI_NOT_FOUND;
  *size = first->data.size();
  *type = FindSection(*name, EFI_SECTION_PE32, 0) ? EFI_FV_FILETYPE_APPLICATION
                                                  : EFI_FV_FILETYPE_FREEFORM;
  *attributes = 0;
  return buffer == nullptr ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace

void InstallFirmwareVolume() {
  Volume& volume = The<Volume>();
  volume.protocol.ReadFile = ReadFile;
  volume.protocol.ReadSection = ReadSection;
  volume.path.Append(uefi::NodeKind::FirmwareVolume, uefi::BytesOf(kVolumeName));
  uefi::Install(volume.handle, volume.path.get());
  uefi::Install(volume.handle, &volume.protocol);
}

EFI_HANDLE FirmwareVolume() { return The<Volume>().handle; }

void AddFirmwareSection(const EFI_GUID& file, EFI_SECTION_TYPE type, uefi::ByteView data) {
  The<Volume>().sections.push_back({file, type, uefi::ToBytes(data)});
}

void RemoveFirmwareFile(const EFI_GUID& file) {
  std::erase_if(The<Volume>().sections,
                [&](const Section& section) { return section.file == file; });
}

}  // namespace sandbox
