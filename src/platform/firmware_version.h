#pragma once

#include <cstddef>

#include "uefi/base.h"

namespace platform {

/// The board's identification texts.
struct FirmwareVersionProtocol {
  static constexpr EFI_GUID kGuid = {
      0x17843A87, 0x5EC9, 0x4AD4, {0xBE, 0x5E, 0xE9, 0xEE, 0xEA, 0x70, 0x65, 0x25}};
  /// The item whose text is "major.minor.build.year", with 1, 2, 4 and 4 digits.
  static constexpr size_t kSetupVersion = 18;

  EFI_STATUS (*GetText)(size_t item, const char** text, size_t* size);
};

}  // namespace platform
