// How the pieces of the sandbox fill in the service tables. Only sandbox/ includes this.
#pragma once

#include "sandbox/machine.h"

namespace sandbox {

void AddMemoryServices(EFI_BOOT_SERVICES& services);
void AddEventServices(EFI_BOOT_SERVICES& services);
void AddHandleServices(EFI_BOOT_SERVICES& services);
void AddImageServices(EFI_BOOT_SERVICES& services);
void AddVariableServices(EFI_RUNTIME_SERVICES& services);
void AddTimeServices(EFI_RUNTIME_SERVICES& services);

void InstallFirmwareVolume();
void InstallCollation();
void InstallHiiDatabase();
void InstallHiiStrings();
void InstallHiiFont();
void InstallConfigRouting();

/// Stops the process when the caller runs above `level`, as a checked build of real firmware does.
void RequireTpl(EFI_TPL level, std::string_view service);

/// Forgets the protocol notifications of an event that is being closed.
void DropProtocolNotifications(EFI_EVENT event);

/// Called where the firmware has nothing to do but wait. A test may take over here.
void ReachIdlePoint();

/// Ends the run in progress for good. Returns only outside a run.
void AbandonRun();

/// A copy in the pool, without fault injection: the sandbox's own allocations do not count.
void* CopyToPool(const void* data, size_t size);

template <typename T>
T* CopyToPool(const std::vector<T>& elements) {
  return static_cast<T*>(CopyToPool(elements.data(), elements.size() * sizeof(T)));
}

/// Answers a call of the form (in/out size, buffer).
EFI_STATUS GiveSized(const void* data, size_t size, size_t* buffer_size, void* buffer);

}  // namespace sandbox
