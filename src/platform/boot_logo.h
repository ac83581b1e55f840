#pragma once

#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// Firmware files whose raw section is a BMP or a JPEG.
inline constexpr EFI_GUID LogoFileGuid = {
    0x7BB28B99, 0x61BB, 0x11D5, {0x9A, 0x5D, 0x00, 0x90, 0x27, 0x3F, 0xC1, 0x4D}};
/// The small logo above the messages of the text screen.
inline constexpr EFI_GUID PostTextLogoFileGuid = {
    0x63819805, 0x67BB, 0x46EF, {0xAA, 0x8D, 0x15, 0x24, 0xA1, 0x9A, 0x01, 0xE4}};
/// Stands in for the setup-key line on screens where its glyphs would be too small to read.
inline constexpr EFI_GUID UhdPostImageFileGuid = {
    0x88EAB212, 0xC64F, 0x4DE0, {0xB8, 0x3C, 0x0D, 0xBE, 0x61, 0x4E, 0xEA, 0xCC}};

/// For a driver that draws over the logo.
struct BootLogoStatusProtocol {
  static constexpr EFI_GUID kGuid = {
      0x73905351, 0xEB4D, 0x4637, {0xA8, 0x3B, 0xD1, 0xBF, 0x6C, 0x1C, 0x48, 0xEB}};

  EFI_STATUS (*ClearBootLogoDisplayed)();
};

/// Another driver's picture for `BootFlow::ShowPicture`. The picture stays the driver's.
struct LogoImageProtocol {
  static constexpr EFI_GUID kGuid = {
      0x8FE545E5, 0xDCA9, 0x4D52, {0xBF, 0xCD, 0x8F, 0x13, 0xE7, 0x17, 0x01, 0x5F}};

  EFI_STATUS (*Done)(LogoImageProtocol* self);
  EFI_STATUS(*GetPicture)
  (LogoImageProtocol* self, intptr_t* x, intptr_t* y, const uint8_t** image);
};

}  // namespace platform
