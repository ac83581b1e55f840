#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/records.h"
#include "uefi/bytes.h"

namespace engine {

/// Whether the control keeps its value in one of the engine's own password records.
inline bool IsPasswordStoreControl(const ControlInfo& control) {
  return control.variable == var::kPasswords || control.variable == var::kDriveSecurity;
}

/// Invokes `HOOK_ENCODE_PASSWORD` with its default. Defined beside the hook table.
void EncodePasswordHook(std::span<char16_t> field);

/// The `size` bytes that a password question of the engine's own stores holds for `password`: what
/// `HOOK_ENCODE_PASSWORD` makes of it, or zeros for an empty one. No two calls give the same bytes.
uefi::Bytes EncodePasswordCopy(std::u16string_view password, size_t size);

}  // namespace engine
