#pragma once

#include "uefi/base.h"

struct EFI_RNG_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3152BCA5-EADE-433D-862E-C01CDC291F44"_guid;
  using Self = EFI_RNG_PROTOCOL;

  EFI_STATUS (*GetInfo)(Self* self, size_t* size, EFI_GUID* algorithms);
  /// A null `algorithm` leaves the choice to the driver.
  EFI_STATUS (*GetRNG)(Self* self, const EFI_GUID* algorithm, size_t size, uint8_t* value);
};
