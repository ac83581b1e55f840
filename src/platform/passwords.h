#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

namespace platform {

/// The longest user or administrator password.
inline constexpr size_t kMaxPasswordLength = 20;

/// A stored password: 8 bytes of salt, then the PBKDF2-HMAC-SHA256 of the upper-cased password as
/// UCS-2. All zero when none is installed; otherwise the first two bytes are not both zero.
using PasswordField = std::array<uint8_t, 40>;

/// The setup browser's own settings.
struct ZebKwoSetup {
  static constexpr char16_t kName[] = u"ZebKwoSetup";
  static constexpr EFI_GUID kGuid = {
      0xC811FA38, 0x42C8, 0x4579, {0xA9, 0xBB, 0x60, 0xE9, 0x4E, 0xDD, 0xFB, 0x34}};

  PasswordField user_password;
  PasswordField administrator_password;
  uint8_t quiet_boot;  ///< 0: the text screen. 2: the logo in the monitor's mode. Else: the logo.
};
static_assert(sizeof(ZebKwoSetup) == 81);

/// One byte, written after a login: 1 for the user, 0 for the administrator.
inline constexpr char16_t kSystemAccessName[] = u"SystemAccess";
inline constexpr EFI_GUID kSystemAccessGuid = {
    0xE770BB69, 0xBCB4, 0x4D04, {0x9E, 0x97, 0x23, 0xFF, 0x94, 0x56, 0xFE, 0xAC}};

/// One byte with which another driver asks for the password at POST.
inline constexpr char16_t kCheckUserPswName[] = u"CheckUserPSW";
inline constexpr EFI_GUID kCheckUserPswGuid = {
    0xEF08280A, 0xBC68, 0x491B, {0xAB, 0x3B, 0x59, 0x25, 0x62, 0xDA, 0xE5, 0x83}};

/// Says whether POST asks for the user password.
struct PostPasswordPolicyProtocol {
  static constexpr EFI_GUID kGuid = {
      0x0302CB4F, 0xAF05, 0x4A16, {0x99, 0xA9, 0x31, 0xAD, 0xCF, 0x87, 0x08, 0x90}};

  uint8_t prompt_only_on_request;
  uint8_t reserved[68];
  uint8_t prompt_requested;  ///< 1 asks like `CheckUserPSW`.
};
static_assert(offsetof(PostPasswordPolicyProtocol, prompt_requested) == 69);

inline constexpr EFI_GUID PasswordPromptSignal = {
    0x073E7E01, 0x2611, 0x4E85, {0xB8, 0x96, 0xA3, 0xB6, 0x76, 0x7C, 0xBA, 0x00}};
inline constexpr EFI_GUID PasswordLevel1Signal = {
    0xAB1404CA, 0x4801, 0x4208, {0x98, 0xBF, 0x30, 0xD5, 0x21, 0xDA, 0xD4, 0xD3}};
inline constexpr EFI_GUID PasswordLevel2Signal = {
    0x541D5A75, 0x95EE, 0x43C7, {0x9E, 0x5D, 0x23, 0x94, 0xDC, 0x48, 0x62, 0x49}};
inline constexpr EFI_GUID PasswordRejectedSignal = {
    0xD69240C0, 0xDD40, 0x4F2D, {0x98, 0x63, 0x48, 0x48, 0xDA, 0x6E, 0x61, 0x5F}};
/// Follows the signal of the outcome.
inline constexpr EFI_GUID PasswordPromptEndSignal = {
    0xB9B038B0, 0xE2B6, 0x4AAB, {0x94, 0x35, 0x41, 0x65, 0xEC, 0xFE, 0xD0, 0x32}};

}  // namespace platform
