#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "uefi/variable.h"

namespace platform {

/// The longest user or administrator password.
inline constexpr size_t kMaxPasswordLength = 20;

/// A stored password: 8 bytes of salt, then the PBKDF2-HMAC-SHA256 of the upper-cased password as
/// UCS-2. All zero when none is installed; otherwise the first two bytes are not both zero.
using PasswordField = std::array<uint8_t, 40>;

/// The setup browser's own settings. An operating system can neither read nor clear them.
struct ZebKwoSetup {
  static constexpr char16_t kName[] = u"ZebKwoSetup";
  static constexpr EFI_GUID kGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;
  static constexpr uefi::Variable kVariable{kName, kGuid, uefi::kStoredBoot};

  PasswordField user_password;
  PasswordField administrator_password;
  uint8_t quiet_boot;  ///< 0: the text screen. 2: the logo in the monitor's mode. Else: the logo.
};
static_assert(sizeof(ZebKwoSetup) == 81);

/// One byte, written after a login: 1 for the user, 0 for the administrator.
inline constexpr uefi::Variable kSystemAccess{
    u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid, uefi::kVolatileBoot};

/// One byte with which another driver asks for the password at POST.
inline constexpr uefi::Variable kCheckUserPsw{
    u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid, uefi::kVolatileBoot};

/// Says whether POST asks for the user password.
struct PostPasswordPolicyProtocol {
  static constexpr EFI_GUID kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t prompt_only_on_request;
  uint8_t reserved[68];
  uint8_t prompt_requested;  ///< 1 asks like `CheckUserPSW`.
};
static_assert(offsetof(PostPasswordPolicyProtocol, prompt_requested) == 69);

inline constexpr EFI_GUID PasswordPromptSignal = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr EFI_GUID PasswordLevel1Signal = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr EFI_GUID PasswordLevel2Signal = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
inline constexpr EFI_GUID PasswordRejectedSignal = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
/// Follows the signal of the outcome.
inline constexpr EFI_GUID PasswordPromptEndSignal = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

}  // namespace platform
