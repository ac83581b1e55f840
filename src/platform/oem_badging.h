#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/post_manager.h"
#include "uefi/base.h"

/// Further pictures for the logo screen.
struct EFI_OEM_BADGING_PROTOCOL {
  static constexpr EFI_GUID kGuid = {
      0x170E13C0, 0xBF1B, 0x4218, {0x87, 0x1D, 0x2A, 0xBD, 0xC6, 0xF8, 0x87, 0xBC}};

  /// Gives the picture of `instance` as a pool buffer and advances `instance`; fails after the
  /// last.
  EFI_STATUS(*GetImage)
  (EFI_OEM_BADGING_PROTOCOL* self, uint32_t* instance, uint32_t* format, uint8_t** image,
   size_t* size, platform::Placement* placement, size_t* x, size_t* y);
};
