#include "board/flash/boot_mode.h"

#include "platform/boot_flow.h"
#include "platform/flash_update.h"
#include "uefi/byte_reader.h"
#include "uefi/file.h"
#include "uefi/handle.h"
#include "uefi/hob.h"

namespace board {
namespace {

// Both stay for the rest of the boot.
uefi::Bytes hob_list;
uefi::Bytes pending_capsule;

/// The platform's blocks without the end marker; a lone hand-off block if it has none.
uefi::Bytes CopyPlatformHobs() {
  const EFI_HOB_HANDOFF_INFO_TABLE* first = uefi::GetHobList();
  if (!first) {
    const EFI_HOB_HANDOFF_INFO_TABLE handoff{{EFI_HOB_TYPE_HANDOFF, sizeof(handoff)}};
    return uefi::ToBytes(uefi::BytesOf(handoff));
  }
  const auto* start = reinterpret_cast<const uint8_t*>(first);
  const auto header_at = [start](size_t offset) {
    return reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(start + offset);
  };
  size_t size = 0;
  while (header_at(size)->HobType != EFI_HOB_TYPE_END_OF_HOB_LIST)
    size += header_at(size)->HobLength;
  return uefi::ToBytes({start, size});
}

uefi::Bytes LoadPendingCapsule() {
  for (EFI_HANDLE volume : uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const uefi::Result<uefi::File> root = uefi::File::OpenRoot(volume);
    if (!root) continue;
    const uefi::Result<uefi::File> file = root->Open(u"PENDING.CAP");
    if (!file) continue;
    const uefi::Result<uefi::PoolBuffer> content = file->ReadAll();
    if (!content) continue;

    const EFI_CAPSULE_HEADER wrapper{
        .CapsuleGuid = platform::kDefaultCapsuleWrapperGuid,
        .HeaderSize = sizeof(wrapper),
        .CapsuleImageSize = static_cast<uint32_t>(sizeof(wrapper) + content->size())};
    uefi::Bytes capsule = uefi::ToBytes(uefi::BytesOf(wrapper));
    uefi::Append(capsule, *content);
    return capsule;
  }
  return {};
}

EFI_STATUS EnterBootMode(uint32_t mode) {
  hob_list = CopyPlatformHobs();
  uefi::WriteAt(hob_list, offsetof(EFI_HOB_HANDOFF_INFO_TABLE, BootMode), mode);
  if (!pending_capsule.empty()) {
    const EFI_HOB_UEFI_CAPSULE hob{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(hob)},
                                   reinterpret_cast<uintptr_t>(pending_capsule.data()),
                                   pending_capsule.size()};
    uefi::AppendValue(hob_list, hob);
  }
  const EFI_HOB_GENERIC_HEADER end{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(end)};
  uefi::AppendValue(hob_list, end);
  RETURN_IF_ERROR(gBS->InstallConfigurationTable(&HOB_LIST_GUID, hob_list.data()));

  constexpr uefi::Variable kBootFlow{platform::kBootFlowName, platform::kBootFlowGuid,
                                     uefi::kVolatileBoot};
  return kBootFlow.WriteAs(platform::BootFlow::Update);
}

}  // namespace

EFI_STATUS BootForFlashUpdate() {
  pending_capsule = LoadPendingCapsule();
  return EnterBootMode(BOOT_ON_FLASH_UPDATE);
}

EFI_STATUS BootForRecovery() { return EnterBootMode(BOOT_IN_RECOVERY_MODE); }

}  // namespace board
