#pragma once

// The forms of the board's own form set that the setup browser knows by their identifiers.

#include <cstdint>

#include "uefi/base.h"

namespace platform {

inline constexpr EFI_GUID kBoardFormSetGuid = {
    0x7B59104A, 0xC00D, 0x4158, {0x87, 0xFF, 0xF0, 0x4D, 0x63, 0x96, 0xA9, 0x15}};

namespace form {

/// The first form. It is never shown; the forms that it refers to are the tabs.
inline constexpr uint16_t kRoot = 10001;

inline constexpr uint16_t kFavorites = 10003;
/// Setup starts here.
inline constexpr uint16_t kMain = 10004;
inline constexpr uint16_t kTuning = 10009;
inline constexpr uint16_t kAdvanced = 10010;
inline constexpr uint16_t kMonitor = 10013;
inline constexpr uint16_t kBoot = 10015;
inline constexpr uint16_t kTool = 10017;
inline constexpr uint16_t kExit = 10018;

/// Never shown.
inline constexpr uint16_t kConcealed = 10005;
/// Like `kTuning`, it shows what the hardware reports beside the settings.
inline constexpr uint16_t kMemoryTimings = 10409;
/// A table of texts, set in a denser type.
inline constexpr uint16_t kMemoryModules = 10082;

/// Gets no tab even if the root form refers to it.
inline constexpr uint16_t kUnlisted = 10019;

}  // namespace form
}  // namespace platform
