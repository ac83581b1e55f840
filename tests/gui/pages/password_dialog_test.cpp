#include <gmock/gmock.h>

#include "gui/core/mouse_pointer.h"
#include "gui/pages/tree/show_page.h"
#include "platform/passwords.h"
#include "post/security/hdd_security.h"
#include "post/security/passwords.h"
#include "sandbox/run.h"
#include "tests/support/own_boot.h"
#include "tests/support/sata_disk.h"
#include "tests/support/setup_fixture.h"

namespace {

constexpr char16_t kAdministrator[] = u"Administrator Password";

class PasswordDialog : public test::SetupFixture {
 protected:
  static void Save() {
    Press(SCAN_F10);
    Press(u'\r');
  }

  void EnterSecurityPageWith(std::u16string_view password) {
    StartPost();
    sandbox::QueueKey(SCAN_DELETE);
    if (!password.empty()) {
      ASSERT_TRUE(sandbox::RunUntil([&] { return screen.Shows(u"Enter Password"); }));
      sandbox::Type(password);
    }
    ASSERT_TRUE(sandbox::RunUntil([] { return Shows(u"System Language"); }));
    Settle();
    Open(u"Security");
  }
};

TEST_F(PasswordDialog, APasswordIsSetAskedForChangedAndCleared) {
  test::InOwnBoot([&] {
    EnterSecurityPageWith(u"");
    Open(kAdministrator);
    EXPECT_FALSE(Shows(u"Enter Current Password"));
    Type(u"oneX\b+\rONE+\r\r");
    Save();
  });
  test::InOwnBoot([&] {
    EnterSecurityPageWith(u"One+\r");
    Open(kAdministrator);
    Type(u"one+\rtwo\rtw");
    EXPECT_TRUE(Shows(u"****"));
    SaveScreenshot("password_dialog");
    Type(u"o\r\r");
    Save();
  });
  EnterSecurityPageWith(u"two\r");
  Open(kAdministrator);
  Type(u"two\r\r\r\r");
  EXPECT_TRUE(Shows(u"Clear Old Password. Continue?"));
  Press(u'\r');
  Save();
  EXPECT_FALSE(post::GetInstalledPasswords().administrator);
}

TEST_F(PasswordDialog, WrongInputLeadsBackToEmptyFieldsAndChangesNothing) {
  EnterSecurityPageWith(u"");
  Open(kAdministrator);
  Type(u"one\rone\r\r");
  Open(kAdministrator);
  const gui::Ref<gui::PageNode> dialog = gui::ShownPage();
  for (const auto& [typed, message] : {
           std::pair{u"\rtwo\rtwo\r\r", u"Invalid Password"},
           std::pair{u"on\rtwo\rtwo\r\r", u"Invalid Current Password. Retry?"},
           std::pair{u"one\rtwo\rtoo\r\r", u"Invalid Password"},
           std::pair{u"one\rtw\rtw\r\r", u"Invalid Password"},
       }) {
    Type(typed);
    // The message takes the dialog's place, and the dialog comes back when it closes.
    EXPECT_TRUE(Shows(message));
    EXPECT_FALSE(dialog->view->IsVisible());
    Press(u'\r');
    EXPECT_TRUE(dialog->view->IsVisible());
    EXPECT_TRUE(Shows(u"Enter Current Password") && !Shows(u"*"));
  }
  // Not clearing leads back to the dialog; not retrying leads back to the page.
  Type(u"one\r\r\r\r");
  ASSERT_TRUE(Shows(u"Clear Old Password. Continue?"));
  ClickOn(u"Cancel");
  EXPECT_TRUE(dialog->view->IsVisible());
  EXPECT_TRUE(Shows(u"Enter Current Password") && !Shows(u"*"));
  Type(u"on\rtwo\rtwo\r\r");
  ASSERT_TRUE(Shows(u"Invalid Current Password. Retry?"));
  ClickOn(u"Cancel");
  EXPECT_FALSE(Shows(u"Enter Current Password"));
  EXPECT_TRUE(Shows(kAdministrator));
  Save();
  const auto stored = platform::ZebKwoSetup::kVariable.ReadAs<platform::ZebKwoSetup>();
  EXPECT_TRUE(post::VerifyPassword(u"one", uefi::BytesOf(stored->administrator_password)));
}

TEST_F(PasswordDialog, TheOnScreenKeypadComesWithTheDialogAndGoesWithIt) {
  board_switches += " keypad";
  EnterSecurityPageWith(u"");
  ASSERT_EQ(gui::InitMousePointer(), EFI_SUCCESS);
  ASSERT_FALSE(gui::GetMousePointer()->active);
  Open(kAdministrator);
  EXPECT_TRUE(gui::GetMousePointer()->active);
  ClickOn(u"Cancel");
  EXPECT_FALSE(Shows(u"Create New Password"));
  EXPECT_FALSE(gui::GetMousePointer()->active);
}

TEST_F(PasswordDialog, ADrivePasswordCountsOnlyWhenTheDriveTakesIt) {
  test::SataDisk::Add(2, "Vault 500");
  EnterSecurityPageWith(u"");
  Open(u"P2:Vault 500");
  Open(u"Set User Password");
  platform::HddSecurityProtocol& drive = *post::GetHddDeviceRecord(0)->protocol;
  const auto set_password = drive.SetPassword;
  drive.SetPassword = [](auto...) { return EFI_DEVICE_ERROR; };
  Type(u"disk\rdisk\r\r");
  EXPECT_TRUE(Shows(u"Invalid Password"));

  drive.SetPassword = set_password;
  Type(u"\rdisk\rdisk\r\r");
  EXPECT_EQ(Row(u"Security Enabled"), u"Security Enabled|Yes");

  Open(u"Set User Password");
  Type(u"DISK\r\r\r\r");
  EXPECT_EQ(Row(u"Security Enabled"), u"Security Enabled|No");
}

}  // namespace
