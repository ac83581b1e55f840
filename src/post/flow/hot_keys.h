#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "uefi/base.h"

namespace post {

/// Reads the keyboard and records what the user asks for: the first member of
/// `HOOK_POST_KEY_POLL`.
void PostKeyCheck(EFI_EVENT event, void* context);

/// Starts polling the keys twice a second, until the POST wait takes over.
void StartPostKeyPollTimer();
EFI_STATUS ClosePostKeyPollEvent();

/// A second POST timer of a board, if it made one; this board makes none.
inline EFI_EVENT SecondPostTimer = nullptr;
/// The first member and the default of `HOOK_BEFORE_EFI_BOOT`: stops and closes SecondPostTimer.
void ClosePostTimer();

/// Builds the list of boot hot keys from the `Key####` variables and announces their support.
void LoadBootHotKeys();
void ClearBootHotKeys();
/// Adds the key of one such variable, unless it is damaged or its boot option has changed.
void AddBootHotKey(std::u16string_view variable_name);

/// The option of the boot hot key that was pressed last.
std::optional<uint16_t> HotKeyBootOption();

}  // namespace post
