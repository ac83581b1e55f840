// The state of the engine while it is inside a driver. `BrowserCallback` is answered from it.
#pragma once

#include <cstddef>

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

/// Pushes the pair on `CurrentHandleStack`; a null handle pops the top pair instead. The stack
/// grows with the nesting of driver calls.
void PushCurrentHandle(EFI_HII_HANDLE handle, VariableIndex variable = var::kSetup);

/// The top of `CurrentHandleStack`; a null handle and variable 0 while it is empty.
DriverContext CurrentHandle();

/// The depth of `CurrentHandleStack`.
size_t CurrentHandleDepth();

/// Pushes a pair for as long as a driver call lasts.
class [[nodiscard]] ScopedDriverContext {
 public:
  ScopedDriverContext(EFI_HII_HANDLE handle, VariableIndex variable) {
    PushCurrentHandle(handle, variable);
    pushed_ = handle != nullptr;
  }
  ScopedDriverContext(const ScopedDriverContext&) = delete;
  ScopedDriverContext& operator=(const ScopedDriverContext&) = delete;
  ~ScopedDriverContext() {
    if (pushed_) PushCurrentHandle(nullptr);
  }

 private:
  bool pushed_ = false;
};

/// The configuration-access protocol of the driver that published a package list.
uefi::Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> GetConfigAccess(EFI_HII_HANDLE handle);

}  // namespace engine
