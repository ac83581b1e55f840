#include "post/security/passwords.h"

#include <algorithm>

#include "engine/hii_font.h"
#include "engine/hii_strings.h"
#include "engine/support_routines.h"
#include "engine/variable_cache.h"
#include "platform/build_settings.h"
#include "platform/passwords.h"
#include "post/security/password_box.h"
#include "post/security/password_hash.h"
#include "post/ui_override.h"
#include "strings/driver.h"
#include "tui/screen.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/status_code.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace post {
namespace {

using engine::AccessLevel;
using engine::post_context;

constexpr size_t kTries = 3;

const platform::PostPasswordPolicyProtocol* policy = nullptr;

struct SaltedHash {
  PasswordSalt salt;
  PasswordHash hash;
};
static_assert(sizeof(SaltedHash) == sizeof(platform::PasswordField));

PasswordHash HashOf(std::u16string_view password, const PasswordSalt& salt) {
  TypedPassword upper_case(password);
  UpperCaseString(upper_case.characters());
  return Pbkdf2Sha256(uefi::ElementBytes(upper_case.text()), salt,
                      platform::kBuildSettings.password_iterations);
}

bool IsEmptyField(uefi::ByteView field) {
  return std::all_of(field.begin(), field.end(), [](uint8_t byte) { return byte == 0; });
}

/// Without passwords when the variable is missing or has another size.
platform::ZebKwoSetup ReadPasswords() {
  engine::Bytes value = engine::CopyCachedVariable(engine::var::kPasswords);
  if (value.size() != sizeof(platform::ZebKwoSetup))
    value = engine::VarGetValue(engine::var::kPasswords);
  if (value.size() != sizeof(platform::ZebKwoSetup)) return {};
  return *uefi::ReadAt<platform::ZebKwoSetup>(value);
}

AccessLevel LevelOpenedBy(std::u16string_view typed) {
  const platform::ZebKwoSetup stored = ReadPasswords();
  if (VerifyPassword(typed, stored.administrator_password)) return AccessLevel::Administrator;
  if (!VerifyPassword(typed, stored.user_password)) return AccessLevel::None;
  return IsEmptyField(stored.administrator_password) ? AccessLevel::Administrator
                                                     : AccessLevel::User;
}

AccessLevel AskForPassword(const PasswordLine& line, size_t& tries) {
  while (tries > 0) {
    TypedPassword password;
    const EFI_STATUS status = ReadPasswordField(password, platform::kMaxPasswordLength, line);
    if (status == EFI_ABORTED) continue;
    if (status == EFI_TIMEOUT) break;

    const AccessLevel level = LevelOpenedBy(password.text());
    if (level != AccessLevel::None) return level;
    --tries;
    ShowPasswordError(line, str::InvalidPassword, tries > 0 ? WaitForEnter::Yes : WaitForEnter::No);
  }
  return AccessLevel::None;
}

[[noreturn]] void Halt() {
  while (true) PollForKey();
}

void LogInOrHalt(platform::PasswordOccasion occasion) {
  size_t tries = kTries;
  if (platform::PostUiOverrideProtocol* ui = PublishEngineData()) {
    post_context.AccessLevel =
        static_cast<AccessLevel>(ui->PasswordPrompt(occasion, &tries, nullptr));
  } else {
    CheckSystemPassword(tries);
  }
  if (post_context.AccessLevel == AccessLevel::None) Halt();
}

}  // namespace

void UpperCaseString(std::span<char16_t> text) {
  for (char16_t& character : text) character = uefi::ToUpperAscii(character);
}

void EncodePassword(std::span<char16_t> field) {
  const auto end = std::find(field.begin(), field.end(), u'\0');
  const std::u16string_view password(field.data(), end - field.begin());
  SaltedHash encoded{};
  if (!password.empty()) {
    encoded.salt = MakePasswordSalt();
    encoded.hash = HashOf(password, encoded.salt);
  }
  const uefi::MutableByteView bytes(reinterpret_cast<uint8_t*>(field.data()), field.size_bytes());
  uefi::Wipe(bytes);
  std::copy_n(uefi::BytesOf(encoded).begin(), std::min(bytes.size(), sizeof(encoded)),
              bytes.begin());
}

bool VerifyPassword(std::u16string_view typed, std::span<const uint8_t> field) {
  const std::optional<SaltedHash> stored = uefi::ReadAt<SaltedHash>(field);
  if (!stored || IsEmptyField(field)) return false;

  const PasswordHash hash = HashOf(typed, stored->salt);
  uint8_t difference = 0;
  for (size_t i = 0; i < hash.size(); ++i) difference |= hash[i] ^ stored->hash[i];
  return difference == 0;
}

InstalledPasswords GetInstalledPasswords() {
  const platform::ZebKwoSetup stored = ReadPasswords();
  return {.user = !IsEmptyField(stored.user_password),
          .administrator = !IsEmptyField(stored.administrator_password)};
}

EFI_STATUS LocatePasswordPolicy() {
  policy = uefi::Locate<platform::PostPasswordPolicyProtocol>();
  return policy ? EFI_SUCCESS : EFI_NOT_FOUND;
}

void HidePasswordsFromTheOs() {
  constexpr uefi::Variable kStored = platform::ZebKwoSetup::kVariable;
  uint32_t attributes = 0;
  const uefi::Result<uefi::Bytes> value = kStored.Read(&attributes);
  if (!value || attributes == kStored.attributes) return;
  // A variable keeps its attributes until it is deleted. Passwords must not get lost on the way.
  if (EFI_ERROR(kStored.Delete()) || !EFI_ERROR(kStored.Write(*value))) return;
  kStored.WithAttributes(attributes).Write(*value);
}

bool CheckUserPswRule() {
  const bool wanted = !policy || !policy->prompt_only_on_request || policy->prompt_requested == 1 ||
                      platform::kCheckUserPsw.ReadAs<uint8_t>().value_or(0) != 0;
  return wanted && CheckPasswordAtPost();
}

bool CheckPasswordAtPost() {
  if (post_context.AccessLevel != AccessLevel::None || !GetInstalledPasswords().user) return false;
  LogInOrHalt(platform::PasswordOccasion::Post);
  return true;
}

void CheckPasswordAtSetupEntry() {
  if (post_context.AccessLevel != AccessLevel::None) return;
  if (GetInstalledPasswords().administrator) {
    LogInOrHalt(platform::PasswordOccasion::SetupEntry);
  } else {
    SetSystemAccess(AccessLevel::Administrator);
  }
}

AccessLevel CheckSystemPassword(size_t& tries) {
  engine::SignalEventGuid(platform::PasswordPromptSignal);
  uefi::ReportStatusCodeValue(uefi::status_code::kPasswordPrompt);
  DrainKeysBeforePrompt();
  const std::unique_ptr<tui::ScreenBuffer> screen_before = tui::SaveScreenBuffer();

  const size_t width =
      std::max(platform::kMaxPasswordLength,
               engine::GetHiiStringWidth(engine::kOwnStrings, str::InvalidPassword));
  const PasswordLine line = DrawPasswordPrompt(str::EnterPassword, width);
  const AccessLevel level = AskForPassword(line, tries);

  if (level == AccessLevel::None) {
    engine::SignalEventGuid(platform::PasswordRejectedSignal);
    uefi::ReportStatusCodeValue(uefi::status_code::kInvalidPassword);
    ShowPasswordError(line, str::InvalidPassword, WaitForEnter::No);
  } else {
    tui::ClearTextScreen();
    SetSystemAccess(level);
    engine::SignalEventGuid(level == AccessLevel::User ? platform::PasswordLevel1Signal
                                                       : platform::PasswordLevel2Signal);
  }
  engine::SignalEventGuid(platform::PasswordPromptEndSignal);
  if (screen_before) tui::ActiveScreen() = *screen_before;
  return level;
}

void SetSystemAccess(AccessLevel level) {
  post_context.AccessLevel = level;
  if (level != AccessLevel::None)
    platform::kSystemAccess.WriteAs<uint8_t>(level == AccessLevel::User);
}

}  // namespace post
