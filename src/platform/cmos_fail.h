#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// The variable `CMOSfailflag`.
struct CmosFailFlag {
  static constexpr char16_t kName[] = u"CMOSfailflag";
  static constexpr EFI_GUID kGuid = {
      0xC89DC9C7, 0x5105, 0x472C, {0xA7, 0x43, 0xB1, 0x62, 0x1E, 0x14, 0x2B, 0x41}};

  uint8_t reserved;
  uint8_t failed;
};
static_assert(sizeof(CmosFailFlag) == 2);

/// The board's screen that tells the user of lost settings and other POST errors.
struct CmosFailNoticeProtocol {
  static constexpr EFI_GUID kGuid = {
      0x3EBBF3E6, 0x455B, 0x4526, {0x86, 0x45, 0xAE, 0x5D, 0xF3, 0x27, 0xFB, 0xCD}};
  /// What `ShowNotice` may return, in place of answering 1, to ask for setup.
  static constexpr EFI_STATUS kEnterSetup = 0x88000001;

  uint8_t reserved;
  uint8_t device_error;  ///< Set by `CheckDevices`; a fast boot ignores it.
  uint8_t settings_error;
  EFI_STATUS (*ShowNotice)(uint8_t* enter_setup);
  EFI_STATUS (*CheckDevices)();
};
static_assert(offsetof(CmosFailNoticeProtocol, settings_error) == 2);

/// Lets the board add its own findings to the notice; `EFI_SUCCESS` allows the notice to be shown.
struct CmosFailCheckProtocol {
  static constexpr EFI_GUID kGuid = {
      0xE9B69347, 0x0A01, 0x43BE, {0x99, 0xC1, 0x85, 0xC0, 0xE1, 0x46, 0xD4, 0xE0}};

  EFI_STATUS (*Check)(CmosFailNoticeProtocol* notice);
};

}  // namespace platform
