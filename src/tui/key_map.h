#pragma once

#include <cstdint>

#include "platform/action_code.h"
#include "platform/extended_key_code.h"
#include "platform/post_manager.h"
#include "uefi/protocol/simple_text_input_ex.h"

namespace tui {

using platform::ActionCode;

inline constexpr uint32_t kEitherShift = EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;
inline constexpr uint32_t kEitherControl = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
inline constexpr uint32_t kEitherAlt = EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED;
inline constexpr uint32_t kEitherLogo = EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED;

/// Whether a key's modifiers are the wanted ones. Where `wanted` has both keys of a pair (shift,
/// control, alt, logo), either will do; a `wanted` of 0 asks for no modifier at all.
bool MatchShiftState(uint32_t actual, uint32_t wanted);

/// Whether `key` is the hot key, modifiers included.
bool MatchHotKey(const platform::KeyRecord& key, const platform::PostHotKey& hot_key);

/// The key without its toggle state, as the POST manager's services report it.
platform::PostHotKey ToHotKey(const platform::KeyRecord& key);

/// The built-in key map: the member of `HOOK_KEY_TO_ACTION`. Callers ask `engine::KeyToActionHook`.
ActionCode MapKeyToAction(platform::KeyRecord key);

}  // namespace tui
