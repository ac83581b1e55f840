#include "engine/health/boot_repair.h"

#include <algorithm>

#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/driver_health.h"
#include "uefi/protocol/form_browser2.h"

namespace engine {
namespace {

/// The drivers and children that hold any protocol of the handle open.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ManagersOf(EFI_HANDLE handle) {
  constexpr uint32_t kManaging =
      EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> managers;
  uefi::PoolPtr<EFI_GUID*> protocols;
  size_t count = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(handle, protocols.out(), &count))) return managers;
  for (const EFI_GUID* protocol : std::span(protocols.get(), count)) {
    for (const auto& opener : uefi::OpenersOf(handle, *protocol)) {
      if (opener.Attributes & kManaging) managers.push_back(opener);
    }
  }
  return managers;
}

}  // namespace

bool IsChildOfController(EFI_HANDLE handle, EFI_HANDLE device) {
  std::vector<EFI_HANDLE> reached = {handle};
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const auto& manager : ManagersOf(reached[next])) {
      if (manager.AgentHandle == device || manager.ControllerHandle == device) return true;
      if (std::ranges::count(reached, manager.AgentHandle) == 0) {
        reached.push_back(manager.AgentHandle);
      }
    }
  }
  return false;
}

bool IsManagedByHealthDriver(EFI_HANDLE device) {
  return std::ranges::any_of(
      uefi::HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>(),
      [&](EFI_HANDLE driver) { return IsChildOfController(driver, device); });
}

EFI_STATUS RepairBootDevice(const uefi::DevicePath& path) {
  const auto device = uefi::LocateOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path);
  if (!device) return EFI_NOT_FOUND;
  if (!IsManagedByHealthDriver(device->handle)) return EFI_UNSUPPORTED;
  auto* driver = uefi::ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(device->handle);
  if (!driver) return EFI_UNSUPPORTED;

  EFI_DRIVER_HEALTH_STATUS health = EfiDriverHealthStatusFailed;
  const auto ask = [&] {
    return driver->GetHealthStatus(driver, device->handle, nullptr, &health, nullptr, nullptr);
  };
  RETURN_IF_ERROR(ask());
  if (!uefi::IsInstalled(EFI_FORM_BROWSER2_PROTOCOL::kGuid)) return EFI_NOT_FOUND;
  if (health == EfiDriverHealthStatusRepairRequired &&
      EFI_ERROR(driver->Repair(driver, device->handle, nullptr, nullptr))) {
    return EFI_UNSUPPORTED;
  }
  const bool healthy = !EFI_ERROR(ask()) && health == EfiDriverHealthStatusHealthy;
  return healthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace engine
