#include "post/board_hooks/legacy_region.h"

#include "platform/board_services.h"
#include "platform/hardware.h"
#include "post/board_hooks/processor.h"
#include "uefi/handle.h"

namespace post {
namespace {

constexpr size_t kAlignment = 16;
constexpr size_t kRsdpSize = 36;
constexpr size_t kSmbiosEntryPointSize = 31;
constexpr char kUefiBootRecord[] = "IFE$";

platform::LegacyRegionCopy rsdp_copy;

}  // namespace

EFI_STATUS LegacyTableCopyHook() {
  const void* rsdp = uefi::FindConfigurationTable(EFI_ACPI_20_TABLE_GUID);
  if (!rsdp) rsdp = uefi::FindConfigurationTable(EFI_ACPI_10_TABLE_GUID);
  const auto* region = uefi::Locate<platform::LegacyRegionCopyProtocol>();
  if (!rsdp || !region) return EFI_NOT_FOUND;
  if (platform::kExitFlag.Exists()) return EFI_SUCCESS;

  platform::LegacyRegionCopy copy{};
  region->Copy(rsdp, kAlignment, kRsdpSize, &rsdp_copy);
  const EFI_STATUS status =
      region->Copy(kUefiBootRecord, kAlignment, sizeof(kUefiBootRecord), &copy);
  const void* smbios = uefi::FindConfigurationTable(SMBIOS_TABLE_GUID);
  return smbios ? region->Copy(smbios, kAlignment, kSmbiosEntryPointSize, &copy) : status;
}

void ClearLegacyRsdpCopy() {
  if (rsdp_copy.address == 0) return;
  const std::optional<platform::SetupVariable> setup = platform::ReadSetupVariable();
  if (!setup || setup->csm_state != platform::CsmMode::Enabled) return;

  SetFixedMtrrsWritable(true);
  for (uint64_t i = 0; i < rsdp_copy.size; ++i) platform::WriteMmio8(rsdp_copy.address + i, 0);
  SetFixedMtrrsWritable(false);
}

}  // namespace post
