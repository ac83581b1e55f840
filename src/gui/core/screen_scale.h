#pragma once

namespace gui {

/// The screen for which every length is written.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

/// The size of the screen over the design size. `CDesktop::Open` sets them.
inline float HorizontalScale = 1;
inline float VerticalScale = 1;

inline int ScaleX(int length) {
  return static_cast<int>(static_cast<float>(length) * HorizontalScale);
}

inline int ScaleY(int length) {
  return static_cast<int>(static_cast<float>(length) * VerticalScale);
}

}  // namespace gui
