#pragma once

#include <optional>
#include <string>

#include "uefi/base.h"

namespace uefi {

struct ControllerName {
  std::optional<std::u16string> name;
  /// A driver of the controller has made the child that was asked about.
  bool child_found = false;
};

/// The English name that a driver managing `controller` gives it, or gives its `child`.
ControllerName GetControllerName(EFI_HANDLE controller, EFI_HANDLE child = nullptr);

}  // namespace uefi
