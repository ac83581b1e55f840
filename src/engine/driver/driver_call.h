// The state of the engine while it is inside a driver. `BrowserCallback` is answered from it.
#pragma once

#include "engine/builtin_variables.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/result.h"
#include "uefi/scope.h"

namespace engine {

/// A driver's ExtractConfig, RouteConfig or Callback is running.
inline bool DriverCallActive = false;

/// A pass of callbacks or the loading of defaults is under way.
inline bool CallbackActive = false;

/// The form set and the variable that a driver call is about.
struct DriverContext {
  EFI_HII_HANDLE handle = nullptr;
  VariableIndex variable = var::kSetup;
};

/// The top of the stack of driver calls; each call sets it with a `uefi::ScopedValue`.
inline DriverContext CurrentHandle;

/// The configuration-access protocol of the driver that published a package list.
uefi::Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> GetConfigAccess(EFI_HII_HANDLE handle);

}  // namespace engine
