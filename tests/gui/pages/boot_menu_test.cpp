/*
 * Drives the boot menu in two places: the one that F8 asks for during POST, and the popup opened
 * from a setup page. Tests add numbered boot options, run the sandbox until a text appears, then
 * press keys or click, and compare the order in which loaders were started. The POST menu goes on
 * to the other enabled options when a loader returns, whereas the popup starts one entry and comes
 * back to setup. Some tests call the list builder or the popup's callback directly to check
 * counts, row numbers and failures.
 */
#include <gmock/gmock.h>

#include <deque>

#include "engine/password_store.h"
#include "engine/setup_data.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/tree/show_page.h"
#include "platform/boot_manager.h"
#include "platform/passwords.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/setup_fixture.h"
#include "uefi/global_variables.h"

namespace {

using gui::PageNode;
using testing::_;
using testing::ElementsAre;
using testing::Pair;

class BootMenu : public test::SetupFixture {
 protected:
  /// The popup runs inside the event loop, so a key has to open it.
  static void OpenPopup() {
    // Replaces the page's own cancel action, so a page must be showing, and Esc on it opens the
    // popup from then on.
    gui::ShownPage()->data.on_cancel = gui::ShowBootMenu;
    Press(SCAN_ESC);
  }

  /// Options 1 and 3 are disabled, and every loader returns.
  void AddOptions() {
    for (uint16_t number = 1; number <= 5; ++number)
      AddBootOption(number, Loader::Returns, number != 1 && number != 3);
  }

  // The options must exist before POST starts, and the key is queued before the sandbox runs on. A
  // failed assertion here ends this helper but not the test that called it.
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

// The enabled options are 2, 4 and 5, so one step down lands on 4. The rest follow in order,
// without a second try of 4.
TEST_F(BootMenu, TheChoiceBootsFirstAndSetupOpensWhenAllHaveReturned) {
  AskForMenu();
  SaveScreenshot("boot_menu");
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_TRUE(SetupOpens());
  EXPECT_THAT(started, ElementsAre(4, 2, 5));
}

TEST_F(BootMenu, DisabledEntriesFollowEnterSetupAndCannotBeChosen) {
  AskForMenu();
  EXPECT_THAT(Texts(), ElementsAre(u"Please select boot device:", _, u"Disk 2 (1024MB) ",
                                   u"Disk 4 (1024MB) ", u"Disk 5 (1024MB) ", u"Enter Setup",
                                   u"Disk 1 (1024MB) ", u"Disk 3 (1024MB) ", u"Ok", u"Cancel"));
  ClickOn(u"Disk 3 (1024MB) ");
  EXPECT_TRUE(Shows(u"Please select boot device:"));
  EXPECT_TRUE(started.empty());
}

// The first entry is option 1, which starts although it is disabled; option 3, disabled as well,
// is passed over.
TEST_F(BootMenu, EscBootsTheFirstEntryEvenWhenDisabledAndThenTheEnabledOnes) {
  AskForMenu();
  Press(SCAN_ESC);
  EXPECT_TRUE(SetupOpens());
  EXPECT_THAT(started, ElementsAre(1, 2, 4, 5));
}

TEST_F(BootMenu, TheListHasARecordForEachCountedEntryDisabledOnesAmongThem) {
  AskForMenu();
  Press(SCAN_ESC);
  ASSERT_TRUE(SetupOpens());
  // Deleted so that the 5 read back can only have been written by this rebuild.
  platform::kBootNowCount.Delete();
  ASSERT_EQ(gui::BuildBootMenuList(), EFI_SUCCESS);
  EXPECT_EQ(platform::kBootNowCount.ReadAs<uint16_t>().value_or(0), 5);
  std::vector<std::pair<std::u16string, uint32_t>> records;
  for (const gui::BootMenuRecord& record : gui::BootMenuList())
    records.emplace_back(record.name.value_or(u"-"), record.entry);
  // Entries count from 0 while disks count from 1, and the order is that of the options, not the
  // menu's, which puts disabled ones last.
  EXPECT_THAT(records, ElementsAre(Pair(u"Disk 1 (1024MB) ", 0), Pair(u"Disk 2 (1024MB) ", 1),
                                   Pair(u"Disk 3 (1024MB) ", 2), Pair(u"Disk 4 (1024MB) ", 3),
                                   Pair(u"Disk 5 (1024MB) ", 4)));
}

TEST_F(BootMenu, AnUnreadableCountGivesTwoRecordsWithoutNames) {
  EnterSetup();
  platform::kBootNowCount.Delete();
  sandbox::LockVariable(u"BootNowCount");
  const EFI_STATUS status = gui::BuildBootMenuList();
  // Unlocked before the first assertion, which could otherwise return with the variable still
  // locked.
  sandbox::UnlockVariable(u"BootNowCount");
  ASSERT_EQ(status, EFI_SUCCESS);
  ASSERT_EQ(gui::BootMenuList().size(), 2u);
  for (uint32_t entry = 0; entry < 2; ++entry) {
    EXPECT_EQ(gui::BootMenuList()[entry].entry, entry);
    EXPECT_FALSE(gui::BootMenuList()[entry].name);
  }
}

TEST_F(BootMenu, BeforeSetupAFailedCacheRebuildKeepsTheOldListAndSaysWhy) {
  AskForMenu();
  const auto* before = gui::BootMenuList().data();
  std::deque<engine::VariableInfo> variables;
  // Leaves the engine without variables for the one call, which makes the rebuild fail; the second
  // swap puts them back before anything is checked.
  std::swap(variables, engine::Variables());
  const EFI_STATUS status = gui::BuildBootMenuList();
  std::swap(variables, engine::Variables());
  EXPECT_EQ(status, EFI_NOT_READY);
  // The same address shows that the old list was kept, not rebuilt with equal contents.
  EXPECT_EQ(gui::BootMenuList().data(), before);
  EXPECT_EQ(gui::BootMenuList().size(), 5u);
}

TEST_F(BootMenu, InSetupTheListIsMadeFromTheUnsavedValues) {
  AddOptions();
  EnterSetup();
  OpenTab(u"Boot");
  // The edit is still unsaved when the list is built. Finding 9 in the timeout after saving shows
  // that the build did not throw it away.
  Enter(u"POST Delay Time", u"9");
  ASSERT_EQ(gui::BuildBootMenuList(), EFI_SUCCESS);
  EXPECT_EQ(gui::BootMenuList().size(), 5u);
  Press(SCAN_F10);
  Press(u'\r');
  ASSERT_TRUE(sandbox::RequestedReset());
  EXPECT_EQ(uefi::kTimeout.ReadAs<uint16_t>().value_or(0), 9);
}

TEST_F(BootMenu, EnterSetupBootsNothingAndThePopupThereBootsOneEntry) {
  AskForMenu();
  ClickOn(u"Enter Setup");
  ASSERT_TRUE(SetupOpens());
  OpenPopup();
  EXPECT_THAT(Texts(), ElementsAre(u"Boot Menu", _, u"Disk 4 (1024MB) ", _, u"Cancel"));
  ClickOn(u"Disk 4 (1024MB) ");
  // The record of starts covers the whole test, so a lone 4 also proves that Enter Setup booted
  // nothing.
  EXPECT_THAT(started, ElementsAre(4));
  EXPECT_TRUE(Shows(u"System Language"));
}

TEST_F(BootMenu, ThePopupCountsItsRowsPastTheDisabledEntries) {
  AddOptions();
  EnterSetup();
  OpenPopup();
  SaveScreenshot("boot_menu_popup");
  EXPECT_THAT(Texts(), ElementsAre(u"Boot Menu", u"Disk 2 (1024MB) ", u"Disk 4 (1024MB) ",
                                   u"Disk 5 (1024MB) ", u"Cancel"));
  PageNode& list = *FindNode(*gui::ShownPage(), [](const PageNode& node) {
    return node.widget_type == gui::WidgetTypeCode::ListBox;
  });
  // The position works both ways: this request comes back as the number of rows, 3. Rows run from
  // 0 to 2, so 3 is refused as a choice.
  int32_t position = gui::kFillBootMenu;
  EXPECT_EQ(gui::BootMenuCallback(list, position), EFI_SUCCESS);
  EXPECT_EQ(position, 3);
  position = 3;
  EXPECT_EQ(gui::BootMenuCallback(list, position), EFI_INVALID_PARAMETER);
  EXPECT_TRUE(started.empty());

  // Entries 0 and 2 are disabled: the second row is entry 3.
  position = 1;
  EXPECT_EQ(gui::BootMenuCallback(list, position), EFI_SUCCESS);
  Settle();
  EXPECT_THAT(started, ElementsAre(4));
  EXPECT_TRUE(Shows(u"System Language"));
}

TEST_F(BootMenu, CancelLeavesThePopupForThePageBeneath) {
  AddOptions();
  EnterSetup();
  OpenPopup();
  ClickOn(u"Cancel");
  EXPECT_TRUE(Shows(u"System Language"));
  OpenPopup();
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"System Language"));
  OpenPopup();
  // Tab moves from the list to Cancel, so Enter closes the popup instead of booting the focused
  // row.
  Press(u'\t');
  Press(u'\r');
  EXPECT_TRUE(Shows(u"System Language"));
  EXPECT_TRUE(started.empty());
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
  // The user's copy comes first and the administrator's second, both at the size of the user
  // field. The resize then brings the value to the full structure.
  uefi::Bytes value = engine::EncodePasswordCopy(u"USER", sizeof(ZebKwoSetup::user_password));
  uefi::Append(value, engine::EncodePasswordCopy(u"ADMIN", sizeof(ZebKwoSetup::user_password)));
  value.resize(sizeof(ZebKwoSetup));
  ZebKwoSetup::kVariable.Write(value);
  StartPost();
  sandbox::QueueKey(SCAN_F8);
  ASSERT_TRUE(sandbox::RunUntil([&] { return screen.Shows(u"Enter Password"); }));
  // Typed in lower case, yet it matches the stored USER. F8 came before the login and must not
  // bring up the menu afterwards.
  sandbox::Type(u"user\r");
  EXPECT_TRUE(SetupOpens());
  EXPECT_TRUE(started.empty());
}

}  // namespace
