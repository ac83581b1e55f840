// The list of changes, and what the confirmations do with the edits.

#include <gmock/gmock.h>

#include "engine/engine_state.h"
#include "engine/languages.h"
#include "engine/messages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "platform/built_in_action.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/form_driver.h"
#include "tests/support/setup_fixture.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/text.h"
#include "utilities/changes/change_dialogs.h"
#include "utilities/changes/change_log.h"
#include "utilities/favorites/keepsy_list.h"
#include "utilities/keys/confirmations.h"

namespace utilities {
namespace {

using platform::BuiltInAction;
using test::Settings;
using testing::_;
using testing::ElementsAre;

constexpr char16_t kNoChanges[] = u"You have not made any changes to the BIOS settings.";

class Saving : public test::SetupFixture {
 protected:
  enum : uint16_t { kForbiddenSpeed = 0x666 };

  /// Shows a form set whose changes are logged.
  void ShowForms() {
    ConnectConsoles();
    PublishForms();
    SendForm();
  }

  void PublishForms() {
    driver.form_set = "B04535E3-3004-4946-9EB7-149428983053"_guid;
    driver.Publish([&](auto& forms) {
      const auto text = [&](std::u16string string) { return driver.AddString(string); };
      const auto speed = driver.buffer[&Settings::speed];
      forms.Form(0x7000, text(u"Card"), [&] {
        forms.OneOf(driver.buffer[&Settings::mode], text(u"Mode"))
            .Options({{text(u"Slow"), 0}, {text(u"\x1b[31mFast"), 7}});
        forms.CheckBox(driver.buffer[&Settings::enabled], text(u"Power"));
        forms.Numeric(speed, text(u"Speed"))
            .Range(0, 0xFFF)
            .Hex()
            .Default(0x20)
            .NoSubmitIf(speed == kForbiddenSpeed, text(u"Not that fast."));
        forms.Numeric(driver.buffer[&Settings::big], text(u"Size"));
        forms.String(driver.buffer[&Settings::name], text(u"Name"));
        forms.Numeric(driver.efi[&Settings::mode], text(u"  Offset ")).Signed().Range(-30, 30);
        forms.Link(10081, text(u"More"));
      });
      forms.Form(10081, text(u"Unlogged"),
                 [&] { forms.Numeric(driver.efi[&Settings::speed], text(u"Quiet")); });
    });
  }

  void SendForm() {
    sandbox::Start([this] {
      auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
      EFI_HII_HANDLE handle = driver.hii_handle();
      browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
  }

  static void Confirm(BuiltInAction action) {
    gui::tools::RunGuiAction(static_cast<uint16_t>(action));
    Press(u'\r');
  }

  static void Confirm(uint16_t key) {
    Press(key);
    Press(u'\r');
  }

  test::FormDriver driver;
};

TEST_F(Saving, EveryKindOfChangeIsListedSavedAndLogged) {
  ShowForms();
  Choose(u"Mode", u"Fast");
  Open(u"Power");
  Enter(u"Speed", u"abc");
  Enter(u"Size", u"18000000000000000000");
  Enter(u"Name", u"Box");
  GoTo(u"  Offset ");
  Type(u"--\r");
  Open(u"More");
  Enter(u"Quiet", u"5");
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Mode [Slow]->[Fast]"));
  SaveScreenshot("save_and_reset");
  Press(u'\r');

  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
  EXPECT_EQ(driver.settings.speed, 0xABC);
  const ChangeLines log = ReadStoredChangeLog();
  EXPECT_THAT(log, ElementsAre(_, u"Mode [Slow]->[Fast]", u"Power [Disabled]->[Enabled]",
                               u"Speed [0]->[abc]", u"Size [0]->[18000000000000000000]",
                               u"Name []->[Box]", u"Offset [0]->[-2]"));
  EXPECT_THAT(uefi::Narrow(log.at(0)), testing::MatchesRegex(R"(\[20../../.. ..:..:..\])"));
}

TEST_F(Saving, ThePendingListSaysWhenNothingHasChanged) {
  ShowForms();
  EXPECT_THAT(PendingChangesListEvent(), ElementsAre(kNoChanges));
  Enter(u"Speed", u"1");
  EXPECT_THAT(PendingChangesListEvent(), ElementsAre(u"Speed [0]->[1]"));
}

TEST_F(Saving, EachOpeningWithChangesAddsABlockToTheLog) {
  ShowForms();
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
  Press(SCAN_ESC);
  Enter(u"Speed", u"1");
  Press(SCAN_F10);
  ClickOn(u"Cancel");
  Enter(u"Speed", u"2");
  Confirm(SCAN_F10);
  EXPECT_THAT(ReadStoredChangeLog(), ElementsAre(_, u"Speed [0]->[1]", _, u"Speed [0]->[2]"));
}

TEST_F(Saving, ASecondEntryInOneBootListsTheChangesOfBothAndKeepsTheUnstoredLog) {
  ShowForms();
  Enter(u"Speed", u"1");
  Press(SCAN_F10);
  ClickOn(u"Cancel");
  Confirm(BuiltInAction::SaveAndExit);
  ASSERT_TRUE(sandbox::RunToEnd());

  SendForm();
  Enter(u"Name", u"Box");
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Speed [0]->[1]"));
  Press(u'\r');
  EXPECT_THAT(ReadStoredChangeLog(),
              ElementsAre(_, u"Speed [0]->[1]", _, u"Speed [0]->[1]", u"Name []->[Box]"));
}

TEST_F(Saving, FormsThatArriveLateListOnlyWhatWasChanged) {
  EnterSetup();
  driver.settings.speed = 5;
  PublishForms();
  Settle();
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(kNoChanges));
}

TEST_F(Saving, ALogThatCannotBeStoredIsSaidToHaveFailedAndWaitsForTheNextSave) {
  ShowForms();
  Enter(u"Speed", u"1");
  sandbox::LockVariable(u"BiosEventLog");
  Confirm(SCAN_F10);
  EXPECT_TRUE(Shows(u"Some settings could not be saved."));
  Press(u'\r');
  EXPECT_FALSE(sandbox::RequestedReset() || engine::ResetOnExit);
  EXPECT_EQ(driver.settings.speed, 1);

  sandbox::UnlockVariable(u"BiosEventLog");
  Confirm(SCAN_F10);
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
  EXPECT_THAT(ReadStoredChangeLog(), ElementsAre(_, u"Speed [0]->[1]", _, u"Speed [0]->[1]"));
}

TEST_F(Saving, SaveAndExitStoresTheFavorites) {
  EnterSetup();
  ASSERT_FALSE(kKpsy.Exists());
  Confirm(BuiltInAction::SaveAndExit);
  EXPECT_TRUE(kKpsy.Exists());
}

TEST_F(Saving, ASaveThatIsRefusedOrFailsStaysInSetupWithTheEdits) {
  ShowForms();
  const std::function<void()> saves[] = {
      [] { Press(SCAN_F10); },
      [] { gui::tools::ConfirmSaveAndReset(); },
      [] { gui::tools::RunGuiAction(static_cast<uint16_t>(BuiltInAction::SaveAndExit)); },
      [] { gui::tools::RunGuiAction(static_cast<uint16_t>(BuiltInAction::SaveChanges)); },
  };
  driver.route_status = EFI_DEVICE_ERROR;
  for (const auto& [speed, message] : {std::pair{u"666", u"Not that fast."},
                                       std::pair{u"123", u"Some settings could not be saved."}}) {
    Enter(u"Speed", speed);
    for (const auto& save : saves) {
      save();
      Press(u'\r');
      ASSERT_TRUE(Shows(message));
      Press(u'\r');
      EXPECT_EQ(Row(u"Speed"), std::u16string(u"Speed|") + speed);
    }
  }
  EXPECT_FALSE(engine::SetupSaved || engine::ResetOnExit || kBiosEventLog.Exists());
}

TEST_F(Saving, ARefusedSaveLeavesThePagesSettingsUnstoredToo) {
  PublishForms();
  EnterSetup();
  OpenTab(u"Advanced");
  Open(u"Test forms");
  Enter(u"Speed", u"666");
  Confirm(SCAN_F10);
  ASSERT_TRUE(Shows(u"Not that fast."));
  EXPECT_FALSE(kKpsy.Exists());
}

TEST_F(Saving, DefaultsUserDefaultsAndPreviousValuesReplaceTheEdits) {
  driver.settings.speed = 5;
  ShowForms();
  Confirm(BuiltInAction::SaveUserDefaults);
  Enter(u"Speed", u"7");
  Confirm(BuiltInAction::SaveChanges);

  Press({SCAN_F5, EFI_LEFT_CONTROL_PRESSED});
  EXPECT_FALSE(Shows(u"Load Optimized Defaults?"));
  Confirm(SCAN_F5);
  EXPECT_EQ(Row(u"Speed"), u"Speed|20");
  Confirm(SCAN_F2);
  EXPECT_EQ(Row(u"Speed"), u"Speed|7");
  Confirm(BuiltInAction::RestoreUserDefaults);
  EXPECT_EQ(Row(u"Speed"), u"Speed|5");

  // The reset that the defaults asked for stays due, because something was saved.
  Confirm(SCAN_ESC);
  ClickOn(u"Continue");
  EXPECT_TRUE(sandbox::RequestedReset());
  EXPECT_EQ(driver.settings.speed, 7);
}

TEST_F(Saving, LoadingThePreviousValuesLeavesAResetThatIsDue) {
  EnterSetup();
  Confirm(SCAN_F5);
  ASSERT_TRUE(engine::ResetOnExit);
  Confirm(SCAN_F2);
  EXPECT_TRUE(engine::ResetOnExit);
}

TEST_F(Saving, AMessageBoxCarriesItsActionToItsButtons) {
  EnterSetup();
  SetMessageBoxSpec(engine::GetMessageSpec(engine::Message::ResetWithoutSaving),
                    DialogActionId::ResetWithoutSaving);
  ShowMessageBox();
  EXPECT_TRUE(Shows(u"Reset without saving?"));
  ClickOn(u"Cancel");
  EXPECT_FALSE(sandbox::RequestedReset());
  OnDialogAction(DialogActionId::Information);
  EXPECT_TRUE(IsInSetup());

  ShowMessageBox();
  Press(u'\r');
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
}

TEST_F(Saving, EscOnTheFrameDiscardsForTheFrontPageAndSetupGoesOn) {
  EnterSetup();
  OpenTab(u"Boot");
  Enter(u"POST Delay Time", u"7");
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Quit without saving?"));
  ClickOn(u"Cancel");
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
  EXPECT_EQ(Row(u"POST Delay Time"), u"POST Delay Time|7");

  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_TRUE(IsInSetup());
  EXPECT_TRUE(Shows(u"Continue"));
  SaveScreenshot("front_page_after_esc");
  ClickOn(u"Enter Setup");
  OpenTab(u"Boot");
  EXPECT_EQ(Row(u"POST Delay Time"), u"POST Delay Time|3");
  EXPECT_FALSE(sandbox::RequestedReset());
}

TEST_F(Saving, DiscardingLeavesWithoutAWriteOrAReset) {
  ShowForms();
  Confirm(SCAN_F5);
  Confirm(SCAN_ESC);
  EXPECT_TRUE(IsInSetup());
  ClickOn(u"Continue");
  EXPECT_TRUE(sandbox::RunToEnd());
  EXPECT_FALSE(sandbox::RequestedReset());
  EXPECT_TRUE(driver.routed.empty());
}

TEST_F(Saving, ResettingWithoutSavingWritesNothing) {
  ShowForms();
  Enter(u"Speed", u"7");
  Confirm(BuiltInAction::ResetWithoutSaving);
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
  EXPECT_TRUE(driver.routed.empty());
}

TEST_F(Saving, OnlyASavedLanguageOutlastsDiscarding) {
  EnterSetup();
  Choose(u"System Language", u"Deutsch");
  Confirm(SCAN_F2);
  EXPECT_EQ(engine::CurrentLanguage(), "en-US");

  Choose(u"System Language", u"Deutsch");
  Confirm(BuiltInAction::SaveChanges);
  Confirm(SCAN_F2);
  EXPECT_EQ(engine::CurrentLanguage(), "de-DE");
  EXPECT_EQ(uefi::AsciiTextIn(*uefi::kPlatformLang.Read()), "de-DE");
}

TEST_F(Saving, LastModifiedCopesWithAMissingOrDamagedLog) {
  EnterSetup();
  ClickOn(u"Last Modified");
  EXPECT_TRUE(Shows(kNoChanges));
  Press(SCAN_ESC);

  uefi::Bytes damaged = uefi::TerminatedBytes(std::u16string(300, u'x'));
  uefi::Append(damaged, uefi::Bytes{0, 0, 'E', 0, 'n', 0, 'd', 0, '!'});
  kBiosEventLog.Write(damaged);
  ClickOn(u"Last Modified");
  EXPECT_THAT(Texts(), ElementsAre(_, _, std::u16string(96, u'x') + u"...", u"End", u"Cancel"));
}

TEST_F(Saving, TheBootOrderRowsReorderAndDisable) {
  for (const uint16_t number : {1, 2, 3}) AddBootOption(number);
  EnterSetup();
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Disk 3 (1024MB) ");
  Choose(u"Boot Option #3", u"Disabled");
  Confirm(SCAN_F10);

  ASSERT_TRUE(sandbox::RequestedReset());
  const uefi::Bytes order = *uefi::kBootOrder.Read();
  EXPECT_EQ(order.at(0), 3);
  const std::u16string last = u"Boot000" + std::u16string(1, u'0' + order.at(4));
  EXPECT_EQ((uefi::Variable{last.c_str(), EFI_GLOBAL_VARIABLE}.Read()->at(0)), 0);
}

}  // namespace
}  // namespace utilities
