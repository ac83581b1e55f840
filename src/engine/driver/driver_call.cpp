#include "engine/driver/driver_call.h"

#include "engine/hii_protocols.h"
#include "uefi/handle.h"

namespace engine {

uefi::Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> GetConfigAccess(EFI_HII_HANDLE handle) {
  const uefi::Result<EFI_HANDLE> driver = GetPackageListDriver(handle);
  if (!driver) return driver.error();
  auto* access = uefi::ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(*driver);
  if (!access) return uefi::Error{EFI_UNSUPPORTED};
  return access;
}

}  // namespace engine
