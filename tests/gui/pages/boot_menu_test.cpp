#include <gmock/gmock.h>

#include "engine/password_store.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/tree/show_page.h"
#include "platform/passwords.h"
#include "sandbox/run.h"
#include "tests/support/setup_fixture.h"

namespace {

using testing::_;
using testing::ElementsAre;

class BootMenu : public test::SetupFixture {
 protected:
  /// The popup runs inside the event loop, so a key has to open it.
  static void OpenPopup() {
    gui::ShownPage()->data.on_cancel = gui::ShowBootMenu;
    Press(SCAN_ESC);
  }

  /// Options 1 and 3 are disabled, and every loader returns.
  void AddOptions() {
    for (uint16_t number = 1; number <= 5; ++number)
      AddBootOption(number, Loader::Returns, number != 1 && number != 3);
  }

  void AskForMenu() {
    AddOptions();
    StartPost();
    sandbox::QueueKey(SCAN_F8);
    ASSERT_TRUE(sandbox::RunUntil([] { return Shows(u"Please select boot device:"); }));
    Settle();
  }

  static bool SetupOpens() {
    return sandbox::RunUntil([] { return Shows(u"System Language"); });
  }
};

TEST_F(BootMenu, TheChoiceBootsFirstAndSetupOpensWhenAllHaveReturned) {
  AskForMenu();
  SaveScreenshot("boot_menu");
  EXPECT_FALSE(Shows(u"Disk 1"));
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_TRUE(SetupOpens());
  EXPECT_THAT(started, ElementsAre(4, 2, 5));
}

TEST_F(BootMenu, EscBootsTheEnabledEntriesOnly) {
  AskForMenu();
  Press(SCAN_ESC);
  EXPECT_TRUE(SetupOpens());
  EXPECT_THAT(started, ElementsAre(2, 4, 5));
}

TEST_F(BootMenu, EnterSetupBootsNothingAndThePopupThereBootsOneEntry) {
  AskForMenu();
  ClickOn(u"Enter Setup");
  ASSERT_TRUE(SetupOpens());
  OpenPopup();
  EXPECT_THAT(Texts(), ElementsAre(u"Boot Menu", _, u"Disk 4 (1024MB) ", _, u"Cancel"));
  ClickOn(u"Disk 4 (1024MB) ");
  EXPECT_THAT(started, ElementsAre(4));
  EXPECT_TRUE(Shows(u"System Language"));
}

TEST_F(BootMenu, WithoutEntriesThePopupSaysSo) {
  EnterSetup();
  OpenPopup();
  EXPECT_TRUE(Shows(u"The system cannot find any bootable devices."));
}

TEST_F(BootMenu, AUserWhoLogsInOnlyNowGetsNoMenu) {
  AddOptions();
  board_switches += " password-on-request";
  using platform::ZebKwoSetup;
  uefi::Bytes value = engine::EncodePasswordCopy(u"USER", sizeof(ZebKwoSetup::user_password));
  uefi::Append(value, engine::EncodePasswordCopy(u"ADMIN", sizeof(ZebKwoSetup::user_password)));
  value.resize(sizeof(ZebKwoSetup));
  ZebKwoSetup::kVariable.Write(value);
  StartPost();
  sandbox::QueueKey(SCAN_F8);
  ASSERT_TRUE(sandbox::RunUntil([&] { return screen.Shows(u"Enter Password"); }));
  sandbox::Type(u"user\r");
  EXPECT_TRUE(SetupOpens());
  EXPECT_TRUE(started.empty());
}

}  // namespace
