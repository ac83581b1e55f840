#pragma once

#include <cstddef>
#include <optional>

#include "uefi/protocol/graphics_output.h"

// The graphics output of the POST screens, and the choice of its mode.
namespace post {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

struct PixelSize {
  size_t width = 0;
  size_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;
  size_t height = 0;

  bool operator==(const PixelRect&) const = default;
};

/// The size of a narrow glyph of the console.
inline constexpr PixelSize kTextCell = {8, 19};

/// Null while there is no graphics output.
inline constinit EFI_GRAPHICS_OUTPUT_PROTOCOL* Gop = nullptr;

/// The resolution at which the last logo was shown, which a boot loader gets back; 0 by 0 without.
inline constinit PixelSize LogoResolution;

/// Looks for a graphics output with a device path, and updates and returns `Gop`.
EFI_GRAPHICS_OUTPUT_PROTOCOL* FindGraphicsOutput();

std::optional<PixelSize> GetGopModeSize();

/// Sets the mode nearest to `wanted` and returns its size.
std::optional<PixelSize> SetClosestGraphicsMode(PixelSize wanted);

/// Sets the monitor's native mode when the logo setting asks for it, and 1024x768 for an unknown
/// monitor.
void SetModeFromEdid();

/// Fills a rectangle of the logo screen; does nothing outside quiet boot.
void FillGopRect(PixelRect rect, Pixel color);

}  // namespace post
