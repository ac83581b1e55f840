#include "post/boot/bbs_table.h"

#include "uefi/handle.h"

namespace post {

EFI_LEGACY_BIOS_PROTOCOL* GetLegacyBios() { return uefi::Locate<EFI_LEGACY_BIOS_PROTOCOL>(); }

uefi::Result<BbsTable> BbsTable::Get() {
  EFI_LEGACY_BIOS_PROTOCOL* csm = GetLegacyBios();
  if (!csm) return uefi::Error{EFI_NOT_FOUND};

  uint16_t controller_count = 0;
  HDD_INFO* controllers = nullptr;
  uint16_t device_count = 0;
  BBS_TABLE* devices = nullptr;
  const EFI_STATUS status =
      csm->GetBbsInfo(csm, &controller_count, &controllers, &device_count, &devices);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return BbsTable{{devices, device_count}, {controllers, controller_count}};
}

uefi::DevicePath BbsTable::PathOf(size_t index) const {
  const BBS_TABLE* device = Find(index);
  return device && device->Handle ? uefi::DevicePath::Of(device->Handle) : uefi::DevicePath();
}

}  // namespace post
