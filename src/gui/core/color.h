#pragma once

#include <cstdint>

namespace gui {

/// A colour as 0xAARRGGBB, not premultiplied.
using Color = uint32_t;

/// A pixel of a bitmap: 0xAARRGGBB with the colour channels premultiplied by alpha.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaque = 255;

inline constexpr Color kTransparent = 0x00000000;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;

constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedOf(Color color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(Color color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(Color color) { return static_cast<uint8_t>(color); }

constexpr Color Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr Color WithAlpha(Color color, uint8_t alpha) {
  return Argb(alpha, RedOf(color), GreenOf(color), BlueOf(color));
}

constexpr Pixel Premultiply(Color color) {
  const uint32_t alpha = AlphaOf(color);
  const auto scale = [alpha](uint32_t channel) {
    return (channel * alpha + kOpaque / 2) / kOpaque;
  };
  return Argb(alpha, scale(RedOf(color)), scale(GreenOf(color)), scale(BlueOf(color)));
}

}  // namespace gui
