#pragma once

#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// The overclocking profiles that the memory modules carry. An index counts the profiles that
/// exist; the one after the last stands for "Disabled".
struct DramProfileProtocol {
  static constexpr EFI_GUID kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;

  // The bits of the state.
  static constexpr uint8_t kHasProfile1 = 1 << 0;
  static constexpr uint8_t kHasProfile2 = 1 << 1;
  /// The current index while no profile is in use.
  static constexpr uint8_t kNoProfile = 255;

  uint8_t (*GetState)();
  void (*SelectProfile)(uint8_t index);
  uint8_t (*GetCurrentIndex)();
  /// Of the current profile.
  const char16_t* name;
};

}  // namespace platform
