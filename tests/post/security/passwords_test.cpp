#include "post/security/passwords.h"

#include <gtest/gtest.h>

#include "board/switches.h"
#include "engine/hooks.h"
#include "engine/password_store.h"
#include "platform/passwords.h"
#include "platform/post_ui_override.h"
#include "post/security/password_hash.h"
#include "sandbox/handles.h"
#include "sandbox/keyboard.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "tests/support/post_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_input.h"

namespace post {
namespace {

using engine::AccessLevel;
using engine::post_context;
using platform::PasswordField;
using sandbox::Type;

PasswordField Encoded(std::u16string_view password) {
  return *uefi::ReadAt<PasswordField>(engine::EncodePasswordCopy(password, sizeof(PasswordField)));
}

std::string HexOf(const PasswordHash& hash) {
  std::string text;
  for (uint8_t byte : hash) text += uefi::Format("%02x", byte);
  return text;
}

TEST(PasswordHash, MatchesThePublishedVectors) {
  const auto bytes = [](std::string_view text) { return uefi::ElementBytes(text); };
  EXPECT_EQ(HexOf(Pbkdf2Sha256(bytes("passwd"), bytes("salt"), 1)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  EXPECT_EQ(HexOf(Pbkdf2Sha256(bytes("password"), bytes("salt"), 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordField, IsSaltedAndMatchesOnlyItsPasswordInAnyCase) {
  constexpr std::u16string_view kLongest = u"Twenty-Characters-20";
  const PasswordField field = Encoded(kLongest);
  EXPECT_NE(field, Encoded(kLongest));
  EXPECT_TRUE(VerifyPassword(u"tWENTY-cHARACTERS-20", field));
  EXPECT_FALSE(VerifyPassword(kLongest.substr(0, 19), field));

  const std::vector<char16_t> stored = uefi::ReadArray<char16_t>(field);
  EXPECT_FALSE(VerifyPassword({stored.data(), stored.size()}, field));
  EXPECT_EQ(Encoded(u""), PasswordField{});
  EXPECT_FALSE(VerifyPassword(u"", PasswordField{}));
}

class Passwords : public test::PostFixture {
 protected:
  /// Runs up to the prompt of POST, or through the console set-up when there is none.
  void PowerOn(std::u16string_view user, std::u16string_view administrator) {
    platform::ZebKwoSetup::kVariable.WriteAs(
        platform::ZebKwoSetup{Encoded(user), Encoded(administrator), 0});
    sandbox::Start([this] { ConnectConsoles(); });
    Prompts();
  }

  bool Prompts() {
    return sandbox::RunUntil([this] { return screen.Shows(u"Enter Password"); });
  }

  static int SystemAccess() { return platform::kSystemAccess.ReadAs<int8_t>().value_or(-1); }
};

TEST_F(Passwords, TheUserPasswordGivesLevelOneAndSetupDoesNotAskAgain) {
  PowerOn(u"User", u"Admin");
  Type(u"\busex\b");
  EXPECT_TRUE(screen.Shows(u"*** "));
  Type(u"r\r");
  ASSERT_TRUE(sandbox::RunToEnd());
  CheckPasswordAtSetupEntry();

  EXPECT_EQ(post_context.AccessLevel, AccessLevel::User);
  EXPECT_EQ(SystemAccess(), 1);
  EXPECT_EQ(sandbox::TimesInstalled(platform::PasswordLevel1Signal), 1u);
  EXPECT_FALSE(screen.Shows(u"Enter Password"));
}

TEST_F(Passwords, EscapeCostsNoTryAndALoneUserPasswordGivesLevelTwo) {
  PowerOn(u"12345678901234567890", u"");
  Type(u"wrong\r\r\r\r");
  for (int i = 0; i < 3; ++i) {
    Type(u"abc");
    sandbox::Press(SCAN_ESC);
  }
  Type(u"12345678901234567890 is cut\r");
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_EQ(post_context.AccessLevel, AccessLevel::Administrator);
  EXPECT_EQ(SystemAccess(), 0);
}

TEST_F(Passwords, ThreeWrongEntriesHaltTheMachine) {
  PowerOn(u"User", u"Admin");
  Type(u"a\r\rb\r\rc\r\radmin\r");
  EXPECT_FALSE(sandbox::RunToEnd(uefi::Seconds(2)));
  EXPECT_TRUE(screen.Shows(u"Invalid Password"));
  EXPECT_EQ(SystemAccess(), -1);
  EXPECT_EQ(sandbox::TimesInstalled(platform::PasswordRejectedSignal), 1u);
  EXPECT_EQ(sandbox::ReportedStatusCodes().back().type, 0x80000002);
}

TEST_F(Passwords, ALoneAdministratorPasswordIsAskedForOnlyAtSetupEntry) {
  PowerOn(u"", u"Admin");
  ASSERT_TRUE(sandbox::RunToEnd());
  sandbox::Start([] { engine::InvokeHook(engine::HOOK_SETUP_ENTRY); });
  ASSERT_TRUE(Prompts());
  Type(u"\r");
  EXPECT_TRUE(screen.Shows(u"Invalid Password"));
  Type(u"\radmin\r");
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_EQ(post_context.AccessLevel, AccessLevel::Administrator);
}

TEST_F(Passwords, PasswordsThatTheOsCouldReachAreKeptButClosedToIt) {
  constexpr uefi::Variable kStored = platform::ZebKwoSetup::kVariable;
  const platform::ZebKwoSetup passwords{Encoded(u"User"), Encoded(u"Admin"), 1};
  kStored.WithAttributes(uefi::kStoredRuntime).WriteAs(passwords);
  StartDrivers();
  uint32_t attributes = 0;
  EXPECT_EQ(kStored.Read(&attributes).value_or({}), uefi::ToBytes(uefi::BytesOf(passwords)));
  EXPECT_EQ(attributes, uefi::kStoredBoot);
}

TEST_F(Passwords, TheBoardsPolicyCanLeaveThePromptToARequest) {
  board::kSwitches.Write(uefi::ElementBytes(std::string_view("password-on-request")));
  PowerOn(u"User", u"");
  ASSERT_TRUE(sandbox::RunToEnd());

  platform::kCheckUserPsw.WriteAs(true);
  sandbox::Start(engine::PostSecurityHook);
  EXPECT_TRUE(Prompts());
}

TEST_F(Passwords, AnOverrideDriverRunsTheWholePrompt) {
  static platform::PostUiOverrideProtocol ui{};
  ui.SetItem = [](auto, uint8_t, void*, void*) { return EFI_SUCCESS; };
  ui.Initialize = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; };
  ui.PasswordPrompt = [](platform::PasswordOccasion, size_t* tries, void*) {
    return *tries == 3 ? 1u : 2u;
  };
  uefi::Publish(&ui);
  PowerOn(u"User", u"Admin");
  ASSERT_TRUE(sandbox::RunToEnd());
  EXPECT_EQ(post_context.AccessLevel, AccessLevel::User);
}

}  // namespace
}  // namespace post
