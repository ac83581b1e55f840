// The ways into setup: who gets in, with which rights, and on which page.

#include <gmock/gmock.h>

#include "engine/for_each_control.h"
#include "engine/ifr/accessors.h"
#include "engine/password_store.h"
#include "engine/post_context.h"
#include "engine/variable_cache.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/form_pages.h"
#include "platform/passwords.h"
#include "platform/setup_variable.h"
#include "post/flow/boot_flow.h"
#include "post/security/passwords.h"
#include "sandbox/run.h"
#include "tests/support/form_driver.h"
#include "tests/support/own_boot.h"
#include "tests/support/setup_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/text.h"

namespace {

using platform::ZebKwoSetup;

// The tests control when the drivers, POST and a caller of SendForm start, because switches,
// passwords and forms have to be in place before the code that reads them runs.
class SetupEntry : public test::SetupFixture {
 protected:
  // The variable begins with the user's password and goes on with the administrator's, each as
  // long as a `PasswordField`; the rest is filled with zeros. It is written before the drivers
  // start, so that they find it.
  void StartDriversWithPasswords(std::u16string_view user, std::u16string_view administrator) {
    uefi::Bytes value = engine::EncodePasswordCopy(user, sizeof(platform::PasswordField));
    uefi::Append(value, engine::EncodePasswordCopy(administrator, sizeof(platform::PasswordField)));
    value.resize(sizeof(ZebKwoSetup));
    ZebKwoSetup::kVariable.Write(value);
    StartDrivers();
  }

  void PublishForm() {
    driver.PublishForm([&](auto& forms) {
      forms.CheckBox(driver.buffer[&test::Settings::enabled], driver.AddString(u"Enabled"));
    });
  }

  /// The consoles arrive inside the run, because their arrival may bring up a prompt.
  void SendForm() {
    // SendForm comes back only when setup ends, so it runs within the sandbox while the test goes
    // on. Until then `status` keeps its first value, EFI_NOT_READY.
    sandbox::Start([this] {
      ConnectConsoles();
      auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
      EFI_HII_HANDLE handle = driver.hii_handle();
      status = browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
    });
  }

  bool AsksForPassword() {
    return sandbox::RunUntil([&] { return screen.Shows(u"Enter Password"); });
  }

  /// With both passwords installed, Del at POST and the user's password.
  void EnterSetupAsUser() {
    board_switches += " password-on-request";
    AddBootOption(1);
    StartDriversWithPasswords(u"USER", u"ADMIN");
    StartPost();
    sandbox::QueueKey(SCAN_DELETE);
    ASSERT_TRUE(AsksForPassword());
    // The password is stored as USER and typed in small letters; the prompt accepts it all the
    // same.
    sandbox::Type(u"user\r");
    ASSERT_TRUE(sandbox::RunUntil([] { return Shows(u"System Language"); }));
    Settle();
  }

  test::FormDriver driver;
  EFI_STATUS status = EFI_NOT_READY;
};

TEST_F(SetupEntry, ACallerOfSendFormShowsNothingBeforeTheLogin) {
  for (const auto& passwords :
       {std::pair{u"", u"RIGHT"}, std::pair{u"RIGHT", u""}, std::pair{u"USER", u"RIGHT"}}) {
    // Each pair of passwords gets a boot of its own, so that a login in one round cannot open the
    // next.
    test::InOwnBoot([&] {
      StartDriversWithPasswords(passwords.first, passwords.second);
      PublishForm();
      SendForm();
      ASSERT_TRUE(AsksForPassword());
      sandbox::Press(SCAN_ESC);
      // This enters nothing and then a wrong word, with one more Enter after each to close the
      // message. That stays below the three failures after which even the right password no longer
      // helps.
      sandbox::Type(u"\r\rwrong\r\r");
      EXPECT_FALSE(sandbox::RunUntil([] { return Shows(u"Enabled"); }, uefi::Seconds(2)));
      sandbox::Type(u"right\r");
      EXPECT_TRUE(sandbox::RunUntil([] { return Shows(u"Enabled"); }));
    });
  }
}

TEST_F(SetupEntry, TheSettingToStartOnTheDashboardHoldsForACallerOfSendFormToo) {
  StartDrivers();
  auto setup = platform::ReadSetupVariable().value();
  setup.start_on_dashboard = 1;
  platform::SetupVariable::kVariable.WriteAs(setup);
  PublishForm();
  SendForm();
  ASSERT_TRUE(sandbox::RunUntil([] { return Shows(u"Advanced Mode(F7)"); }));
  Settle();
  SaveScreenshot("send_form_dashboard");
  // The dashboard came first, and F7 leads from it to the form that the caller asked for.
  Press(SCAN_F7);
  EXPECT_TRUE(Shows(u"Enabled"));
}

TEST_F(SetupEntry, AfterThreeWrongPasswordsSendFormNeitherShowsNorReturns) {
  StartDriversWithPasswords(u"", u"RIGHT");
  PublishForm();
  SendForm();
  ASSERT_TRUE(AsksForPassword());
  // Three wrong entries come before the right one, which is then too late. The run does not end
  // within two seconds, so the caller never gets control back in that time.
  sandbox::Type(u"a\r\rb\r\rc\r\rright\r");
  EXPECT_FALSE(sandbox::RunToEnd(uefi::Seconds(2)));
  EXPECT_FALSE(Shows(u"Enabled"));
}

TEST_F(SetupEntry, ABootForAnUpdateAsksBeforeTheUpdatePage) {
  board_switches += " flash-update-boot";
  StartDriversWithPasswords(u"", u"RIGHT");
  StartPost();
  ASSERT_TRUE(AsksForPassword());
  // The failure message serves as the sign that the update page was reached, so it must not appear
  // before the login.
  EXPECT_FALSE(Shows(u"Update failed!"));
  sandbox::Type(u"wrong\r\r");
  EXPECT_FALSE(sandbox::RunUntil([] { return Shows(u"Update failed!"); }, uefi::Seconds(2)));
  sandbox::Type(u"right\r");
  EXPECT_TRUE(sandbox::RunUntil([] { return Shows(u"Update failed!"); }));
}

TEST_F(SetupEntry, AUserCannotReachTheAdministratorsRows) {
  EnterSetupAsUser();
  // An ASSERT inside the helper leaves only the helper, so the test has to stop itself when the
  // login failed.
  if (HasFatalFailure()) return;

  // Collects where the focus stops on twenty presses of Down. Rows that the user may see but not
  // enter are missing from it.
  const auto stops = [] {
    std::u16string rows;
    for (int press = 0; press < 20; ++press, Press(SCAN_DOWN)) rows += Focused() + u'\n';
    return uefi::Narrow(rows);
  };
  using testing::HasSubstr, testing::Not;
  Open(u"Security");
  EXPECT_FALSE(Shows(u"Asset Tag"));
  EXPECT_THAT(stops(), testing::AllOf(HasSubstr("User Password"), Not(HasSubstr("Administrator"))));
  OpenTab(u"Boot");
  EXPECT_THAT(stops(), testing::AllOf(HasSubstr("Boot Option #1"), Not(HasSubstr("Delete"))));
  // The focus cannot get to the row for deleting, so a click is tried as well, followed by the
  // keys that would pick the last entry.
  ClickOn(u"Select one to delete");
  Press(SCAN_END);
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Deleted Successfully"));
}

TEST_F(SetupEntry, AUserLoadingTheDefaultsLeavesTheAdministratorsRows) {
  EnterSetupAsUser();
  if (HasFatalFailure()) return;

  using engine::ControlAccess;
  std::vector<const engine::ControlInfo*> kept;
  engine::ForEachControl([&](const engine::ControlInfo& control) {
    const bool restricted = control.access == ControlAccess::GrayedForUser ||
                            control.access == ControlAccess::HiddenFromUser;
    // Only controls with stored bytes can show whether the defaults touched them; those without
    // storage or width are passed over.
    if (restricted && control.HasStorage() && engine::IfrGetStorageWidth(control.opcode) > 0)
      kept.push_back(&control);
  });
  ASSERT_FALSE(kept.empty());
  const auto value_of = [](const engine::ControlInfo& control) {
    return uefi::Slice(std::span(engine::CurrentValues[control.variable]),
                       engine::IfrGetVarOffset(control),
                       engine::IfrGetStorageWidth(control.opcode));
  };
  for (const engine::ControlInfo* control : kept) {
    ASSERT_TRUE(value_of(*control));
    // The pattern 0x5A marks each byte, so any default written over it is noticed.
    std::ranges::fill(*value_of(*control), 0x5A);
  }
  // The timeout proves that the defaults were loaded at all. Without it the test would also pass
  // if F5 did nothing.
  engine::WriteControlNumber(engine::var::kPostTimeout, 0, uint16_t{77});

  Press(SCAN_F5);
  ASSERT_TRUE(Shows(u"Load Optimized Defaults"));
  Press(u'\r');
  EXPECT_NE(engine::ReadControlNumber<uint16_t>(engine::var::kPostTimeout, 0), 77);
  for (const engine::ControlInfo* control : kept) {
    EXPECT_TRUE(std::ranges::all_of(*value_of(*control), [](uint8_t byte) { return byte == 0x5A; }))
        << "prompt " << control->prompt;
  }
}

TEST_F(SetupEntry, APasswordWithABlankIsStoredAsThePromptWillReadIt) {
  EnterSetup();
  Open(u"Security");
  Open(u"Administrator Password");
  // The password is typed twice, the second time to confirm it. What is stored is checked with
  // POST's own comparison and not with setup's, since the prompt at POST has to accept it.
  Type(u"a b c\ra b c\r\r");
  Press(SCAN_F10);
  Press(u'\r');
  const auto stored = ZebKwoSetup::kVariable.ReadAs<ZebKwoSetup>();
  EXPECT_TRUE(post::VerifyPassword(u"a b c", uefi::BytesOf(stored->administrator_password)));
}

TEST_F(SetupEntry, ThePageThatABootFlowChoseComesFirst) {
  // The page is set before setup is entered, in place of the boot flow that would otherwise choose
  // it.
  post::SetupStartPage = {.form_set_class = 1, .subclass = 0, .form_id = platform::form::kBoot};
  EnterSetup();
  EXPECT_EQ(gui::CurrentFormPage()->form_id, platform::form::kBoot);
}

TEST_F(SetupEntry, WithNothingToShowSetupEndsWithTheFailure) {
  StartDrivers();
  driver.Publish([](auto&) {});
  SendForm();
  ASSERT_TRUE(sandbox::RunToEnd());
  // With no form to show, SendForm must return and hand its caller the error, and the mark for
  // being in setup has to be cleared.
  EXPECT_EQ(status, EFI_NOT_FOUND);
  EXPECT_FALSE(engine::post_context.InSetupFromPost);
}

}  // namespace
