#pragma once

// The user's and the administrator's password: how they are stored, and when they are asked for.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/post_context.h"

namespace post {

struct InstalledPasswords {
  bool user = false;
  bool administrator = false;
};

InstalledPasswords GetInstalledPasswords();

/// Upper-cases "a" to "z" in place.
void UpperCaseString(std::span<char16_t> text);

/// Member of `HOOK_ENCODE_PASSWORD`. Replaces the zero-padded password in `field` by a fresh salt
/// and its hash, whose first character is never 0. An empty password leaves the field all zero.
void EncodePassword(std::span<char16_t> field);

/// Whether `typed` is the password that `field` was encoded from, in any letter case. Nothing
/// matches an empty field. Fields are salted, so never compare encodings.
bool VerifyPassword(std::u16string_view typed, std::span<const uint8_t> field);

/// Looks for the board's `PostPasswordPolicyProtocol`; called at driver start.
EFI_STATUS LocatePasswordPolicy();

/// Stores passwords that an earlier firmware left open to the operating system again without
/// runtime access; called at driver start.
void HidePasswordsFromTheOs();

/// Member of `HOOK_POST_SECURITY`: `CheckPasswordAtPost`, if the board's policy asks for it.
bool CheckUserPswRule();

/// Prompts when a user password is installed and nobody has logged in; true when it did. Three
/// wrong entries halt the machine.
bool CheckPasswordAtPost();

/// Member of `HOOK_SETUP_ENTRY`: the same for the administrator password.
void CheckPasswordAtSetupEntry();

/// Runs the text prompt until a password is right or the tries are used up.
engine::AccessLevel CheckSystemPassword(size_t& tries);

/// Records who has logged in, and tells other drivers through `SystemAccess`.
void SetSystemAccess(engine::AccessLevel level);

}  // namespace post
