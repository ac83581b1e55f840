#pragma once

#include <cstdint>

// UEFI text attributes: the foreground in bits 0-3, the background in bits 4-6.
namespace tui {

inline constexpr uint8_t kForegroundMask = 0x0F;
inline constexpr uint8_t kBackgroundMask = 0xF0;

/// Given to a drawing function: the cells keep the attributes they have.
inline constexpr uint8_t kKeepAttribute = 0x00;
inline constexpr uint8_t kBlack = 0x00;
inline constexpr uint8_t kCyan = 0x03;
inline constexpr uint8_t kGreyOnBlack = 0x07;
/// The foreground of a greyed-out control.
inline constexpr uint8_t kDarkGrey = 0x08;
inline constexpr uint8_t kWhiteOnBlack = 0x0F;
inline constexpr uint8_t kWhiteOnBlue = 0x1F;
inline constexpr uint8_t kWhiteOnGreen = 0x2F;
inline constexpr uint8_t kWhiteOnRed = 0x4F;
inline constexpr uint8_t kBlueOnGrey = 0x71;
inline constexpr uint8_t kWhiteOnGrey = 0x7F;

}  // namespace tui
