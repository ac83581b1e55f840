#pragma once

#include <functional>
#include <vector>

#include "uefi/base.h"

namespace sandbox {

/// The GUID of every interface installed so far, in order. Signals show up here.
const std::vector<EFI_GUID>& InstallHistory();

size_t TimesInstalled(const EFI_GUID& protocol);

// The sandbox has no driver model. A test that needs a device to appear or go sets these.
inline std::function<EFI_STATUS(EFI_HANDLE controller)> on_connect_controller;
inline std::function<EFI_STATUS(EFI_HANDLE controller)> on_disconnect_controller;

}  // namespace sandbox
