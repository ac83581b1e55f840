#pragma once

#include "uefi/base.h"

/// The boot-device-selection phase, which the DXE core enters once every driver has started.
struct EFI_BDS_ARCH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

  /// Must not return.
  void (*Entry)(EFI_BDS_ARCH_PROTOCOL* self);
};
