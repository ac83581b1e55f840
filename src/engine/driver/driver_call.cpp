#include "engine/driver/driver_call.h"

#include <vector>

#include "engine/hii_protocols.h"
#include "uefi/handle.h"

namespace engine {
namespace {

/// The (HII handle, variable index) pairs of the driver calls under way, the innermost last.
std::vector<DriverContext> CurrentHandleStack;

}  // namespace

void PushCurrentHandle(EFI_HII_HANDLE handle, VariableIndex variable) {
  if (handle) {
    CurrentHandleStack.push_back({handle, variable});
  } else if (!CurrentHandleStack.empty()) {
    CurrentHandleStack.pop_back();
  }
}

DriverContext CurrentHandle() {
  return CurrentHandleStack.empty() ? DriverContext{} : CurrentHandleStack.back();
}

size_t CurrentHandleDepth() { return CurrentHandleStack.size(); }

uefi::Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> GetConfigAccess(EFI_HII_HANDLE handle) {
  const uefi::Result<EFI_HANDLE> driver = GetPackageListDriver(handle);
  if (!driver) return driver.error();
  auto* access = uefi::ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(*driver);
  if (!access) return uefi::Error{EFI_UNSUPPORTED};
  return access;
}

}  // namespace engine
