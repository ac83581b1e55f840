#pragma once

#include "gui/core/color.h"

/// The colours, type sizes and spacings from which every style is built. Colours are ARGB;
/// lengths are pixels at 1024 x 768.
namespace gui::theme {

/// Paints nothing. A look's colour of 0 would keep the colour of the look before it.
inline constexpr Color kClear = 0x00000001;

// Surfaces, from the back to the front.
inline constexpr Color kGround = 0xFF18191A;  ///< Behind everything.
inline constexpr Color kWell = 0xFF1F2021;    ///< Sunk into a panel: fields, charts, popups.
inline constexpr Color kPanel = 0xFF2B2C2D;
inline constexpr Color kRaised = 0xFF393B3C;       ///< Buttons and cards on a panel.
inline constexpr Color kRaisedHover = 0xFF47494B;  ///< The same under the pointer.
inline constexpr Color kScrim = 0xB0000000;        ///< Dims the page behind a dialog.

// Lines.
inline constexpr Color kDivider = 0xFF3A3C3D;
inline constexpr Color kOutline = 0xFF4C4E50;
inline constexpr Color kOutlineHover = 0xFF8A8D90;

// Text.
inline constexpr Color kText = 0xFFFFFFFF;
inline constexpr Color kSecondaryText = 0xFFB1B4B6;  ///< Help, units and captions of values.
inline constexpr Color kDisabled = 0xFF727271;
inline constexpr Color kTextOnAccent = 0xFF0B1F22;

/// The one accent. It marks the focus and what is switched on.
inline constexpr Color kAccent = 0xFF1CECFE;
inline constexpr Color kAccentHover = 0xFF7DF4FE;
/// Only for alarms.
inline constexpr Color kAlarm = 0xFFFF5A5F;

// Washes over a row of any surface.
inline constexpr Color kHoverWash = WithAlpha(kText, 0x12);
inline constexpr Color kFocusWash = WithAlpha(kAccent, 0x26);
inline constexpr Color kHoverFocusWash = WithAlpha(kAccent, 0x36);

/// Dims a disabled control's picture when there is no other one for that look.
inline constexpr uint8_t kDisabledPictureAlpha = 0x60;

// The type scale.
inline constexpr int kCaptionSize = 12;
inline constexpr int kSmallSize = 14;
inline constexpr int kBodySize = 16;
inline constexpr int kHeadingSize = 20;
inline constexpr int kTitleSize = 24;
inline constexpr int kDisplaySize = 32;

/// A length on the 8-pixel grid.
constexpr int Grid(int steps) { return 8 * steps; }

inline constexpr int kControlRadius = 4;
inline constexpr int kCardRadius = Grid(1);
inline constexpr int kIconSize = Grid(2);
inline constexpr int kControlHeight = Grid(4);
inline constexpr int kRowHeight = Grid(5);

}  // namespace gui::theme
