#include "update/image/capsule.h"

#include "platform/flash_update.h"
#include "uefi/byte_reader.h"
#include "uefi/hob.h"

namespace update {
namespace {

using uefi::ByteView;

ByteView Unwrapped(ByteView capsule, const EFI_GUID& wrapper) {
  const auto header = uefi::ReadAt<EFI_CAPSULE_HEADER>(capsule);
  if (!header || header->CapsuleGuid != wrapper) return capsule;
  if (header->HeaderSize < sizeof(*header) || header->HeaderSize > capsule.size()) return {};
  return capsule.subspan(header->HeaderSize);
}

bool IsUpdateCapsule(ByteView file) {
  const auto header = uefi::ReadAt<EFI_CAPSULE_HEADER>(file);
  return header && header->CapsuleGuid == platform::UpdateCapsuleGuid;
}

}  // namespace

bool IsCutOff(ByteView file) {
  return IsUpdateCapsule(file) &&
         uefi::ReadAt<EFI_CAPSULE_HEADER>(file)->CapsuleImageSize > file.size();
}

uefi::Result<ByteView> FirmwareImageIn(ByteView file) {
  const auto header = uefi::ReadAt<platform::UpdateCapsuleHeader>(file);
  if (!header) return file;
  const EFI_CAPSULE_HEADER capsule = header->capsule;
  if (capsule.CapsuleGuid != platform::UpdateCapsuleGuid || capsule.CapsuleImageSize != file.size())
    return file;
  if (header->image_offset > file.size() || capsule.HeaderSize > file.size())
    return uefi::Error{EFI_VOLUME_CORRUPTED};
  return file.subspan(header->image_offset);
}

ByteView FindFlashUpdateCapsule() {
  const EFI_HOB_HANDOFF_INFO_TABLE* list = uefi::GetHobList();
  if (!list) return {};
  const EFI_GUID wrapper = platform::kFwUpdCapGuid.ReadExactly<EFI_GUID>().value_or(
      platform::kDefaultCapsuleWrapperGuid);
  const EFI_HOB_GENERIC_HEADER* position = &list->Header;
  while (const EFI_HOB_UEFI_CAPSULE* hob = uefi::NextCapsuleHob(position)) {
    const ByteView capsule =
        Unwrapped({reinterpret_cast<const uint8_t*>(hob->BaseAddress), hob->Length}, wrapper);
    if (IsUpdateCapsule(capsule) && !IsCutOff(capsule)) return capsule;
    position = &hob->Header;
  }
  return {};
}

}  // namespace update
