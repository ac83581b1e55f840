#pragma once

#include <cstdint>

#include "uefi/variable.h"

namespace platform {

/// A special way through POST, asked for in `BootFlow` or `TPMBootFlow` or with a hot key.
enum class BootFlow : uint32_t {
  Normal = 0,
  Error = 1,       ///< Opens the error page and stays in setup.
  Recovery = 2,    ///< Opens the recovery page.
  FirmwareUi = 4,  ///< The operating system asked for setup.
  Resume = 5,      ///< Boots without the wait and keeps trying.
  BootMenu = 6,
  FastBoot = 7,  ///< Tries one option without the wait and returns to the boot phase.
  Service = 9,   ///< Opens the service page.
  HotKeyBoot = 0xA,
  ShowPicture = 0xB,  ///< Draws the picture of `LogoImageProtocol`.
  Plain = 0x1005,
  Update = 0xA001,  ///< Opens setup for a BIOS update.
  UpdateAlternate = 0xA002,
};

inline constexpr char16_t kBootFlowName[] = u"BootFlow";
inline constexpr EFI_GUID kBootFlowGuid = {
    0xEF152FB4, 0x7B2F, 0x427D, {0xBD, 0xB4, 0x7E, 0x0A, 0x05, 0x82, 0x6E, 0x64}};

/// Holds over `BootFlow` when it is not zero.
inline constexpr char16_t kTpmBootFlowName[] = u"TPMBootFlow";
inline constexpr EFI_GUID kTpmBootFlowGuid = {
    0xB6460A49, 0x0AC1, 0x484F, {0xAE, 0x58, 0xF1, 0x6E, 0xB2, 0x39, 0xDB, 0x3D}};

/// One byte; 1 asks for `BootFlow::Update`.
inline constexpr uefi::Variable kEnterQivUpdate{
    u"EnterQivUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid, uefi::kStoredBoot};

}  // namespace platform
