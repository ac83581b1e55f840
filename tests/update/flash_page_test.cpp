#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/theme.h"
#include "platform/boot_flow.h"
#include "platform/setup_variable.h"
#include "sandbox/drive.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "tests/support/setup_fixture.h"
#include "tests/support/update_image.h"
#include "uefi/global_variables.h"
#include "uefi/text.h"

namespace {

class FlashPage : public test::SetupFixture {
 protected:
  /// Powers on with the request that a restart into the update leaves behind.
  void StartInUpdate() {
    platform::kEnterQivUpdate.WriteAs(uint8_t{1});
    StartWithoutKey();
  }

  void StartWithoutKey() {
    StartPost();
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
  }

  /// Picks the list's first entry and agrees to everything up to the reading of the file.
  static void ReadFirstFile() {
    Press(u'\r');
    ASSERT_TRUE(Shows(u"Do you want to read this file?"));
    Press(u'\r');
  }

  test::FakeFlashDriver driver;
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
};

TEST_F(FlashPage, FlashesAFileByKeysAloneAndResetsAfterFiveSeconds) {
  stick.Put(u"\\new.cap", driver.UpdateFile());
  StartInUpdate();
  EXPECT_EQ(*platform::kEnterQivUpdate.ReadAs<uint8_t>(), 0);
  Press(u'\r');
  EXPECT_TRUE(Shows(u"via Storage Devices(s)")) << "the first press only marks";
  SaveScreenshot("update_method");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Version: 1804"));
  Press(SCAN_F10);
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  for (const std::u16string_view stop : {u"new.cap", u"Exit", u"Internet", u"fs0:"}) {
    Press(u'\t');
    EXPECT_NE(Focused().find(stop), stop.npos) << uefi::Narrow(Focused());
  }
  Press(u'\r');
  SaveScreenshot("update_page");

  ReadFirstFile();
  EXPECT_TRUE(Shows(u"Ver. 1805"));
  SaveScreenshot("update_question");
  Press(SCAN_ESC);
  EXPECT_EQ(driver.flash_calls, 0);

  ReadFirstFile();
  sandbox::QueueKey(u'\r');
  ASSERT_TRUE(sandbox::RunUntil([&] { return driver.counter == 1; }));
  EXPECT_TRUE(Shows(u"File Path: fs0:\\CREST-X310M-K-TARN-1805.CAP"));
  EXPECT_EQ(ColorAt(780, 680), gui::theme::kAccent) << "three quarters of the bar are full";
  EXPECT_EQ(ColorAt(840, 680), gui::theme::kWell);
  ASSERT_TRUE(sandbox::RunUntil([] { return Shows(u"Update successfully!"); }));
  EXPECT_FALSE(Shows(u"QivFlash")) << "the box has a title of its own";
  SaveScreenshot("update_succeeded");
  Press(u'\r');
  EXPECT_FALSE(sandbox::RunToEnd(uefi::Seconds(4))) << "the keyboard is locked";
  EXPECT_TRUE(sandbox::RunToEnd(uefi::Seconds(2)));
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
}

TEST_F(FlashPage, StaysUsableByPointerAfterAFailedFlash) {
  stick.Put(u"\\NEW.CAP", driver.UpdateFile());
  driver.failure = "Worn out.";
  EnterSetup();
  OpenTab(u"Tool");
  Press(SCAN_DOWN);
  Press(SCAN_HOME);
  Press(u'\r');
  ClickOn(u"via Storage Devices(s)");
  ClickOn(u"Next");
  Press(u'\r');
  ReadFirstFile();
  ClickOn(u"Yes");
  ASSERT_TRUE(sandbox::RunUntil([] { return Shows(u"BIOS update failed!"); }));
  EXPECT_TRUE(Shows(u"Worn out."));
  ClickOn(u"Ok");
  EXPECT_FALSE(Shows(u"Processing..."));
  Press(SCAN_ESC);
  EXPECT_FALSE(Shows(u"Do you want to leave"));
  ClickOn(u"Exit");
  ClickOn(u"Yes");
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
}

TEST_F(FlashPage, InRecoveryRefusesBadFilesAndResetsWhenLeft) {
  board_switches += " recovery-boot";
  StartDrivers();
  platform::SIBoardItemControl::kVariable.Delete();
  stick.Put(u"\\A.CAP", {});
  StartWithoutKey();
  EXPECT_FALSE(Shows(u"Internet"));

  driver.accepts = false;
  const std::pair<uefi::Bytes, const char16_t*> cases[] = {
      {{}, u"Reading failed!"},
      {uefi::Bytes(100, 'x'), u"Selected file is not a UEFI BIOS!"},
      {driver.UpdateFile(), u"Selected file is not a proper BIOS!"}};
  for (const auto& [content, message] : cases) {
    stick.Put(u"\\A.CAP", content);
    ReadFirstFile();
    EXPECT_TRUE(Shows(message)) << uefi::Narrow(message);
    Press(u'\r');
  }
  EXPECT_EQ(driver.flash_calls, 0);
  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
}

TEST_F(FlashPage, WithoutThePromisedCapsuleSaysSoAndLeadsOnToSetup) {
  board_switches += " flash-update-boot";
  StartWithoutKey();
  EXPECT_TRUE(Shows(u"Update failed!"));
  EXPECT_FALSE(Shows(u"QivFlash"));
  SaveScreenshot("capsule_update_failed");
  Press(u'\r');
  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
}

TEST_F(FlashPage, AFileIsChosenFromTheFolderAsItIsNow) {
  stick.Put(u"\\NEW.CAP", driver.UpdateFile());
  StartInUpdate();
  Press(SCAN_ESC);
  ASSERT_TRUE(Shows(u"NEW.CAP"));
  stick.Unplug();
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Do you want to read this file?"));
  EXPECT_EQ(gui::tools::EnterQivFlash(), EFI_SUCCESS);
}

TEST_F(FlashPage, WarnsOfDiskEncryptionWhileTheTpmIsInUse) {
  stick.Put(u"\\NEW.CAP", driver.UpdateFile());
  StartInUpdate();
  platform::SetupVariable setup = *platform::ReadSetupVariable();
  setup.tpm_support = 1;
  ASSERT_EQ(setup.kVariable.WriteAs(setup), EFI_SUCCESS);
  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Bitlocker recovery key"));
  ClickOn(u"No");
  EXPECT_TRUE(Shows(u"NEW.CAP"));
}

class FlashPageIn : public FlashPage, public testing::WithParamInterface<const char*> {};

TEST_P(FlashPageIn, CanBeReachedAndLeft) {
  const std::string language = GetParam();
  stick.Put(u"\\BIOS\\OLD.CAP", driver.UpdateFile());
  stick.Put(u"\\NEW.CAP", driver.UpdateFile());
  uefi::Variable{u"PlatformLang", EFI_GLOBAL_VARIABLE}.Write(
      {reinterpret_cast<const uint8_t*>(language.c_str()), language.size() + 1});
  StartDrivers();
  ConnectConsoles({{1024, language == "de-DE" ? 600u : 768u}});
  StartInUpdate();
  SaveScreenshot("update_method_" + language);
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"NEW.CAP"));
  EXPECT_FALSE(Shows(u"File Path"));
  SaveScreenshot("update_page_" + language);
  Press(SCAN_ESC);
  Press(u'\r');
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
}

INSTANTIATE_TEST_SUITE_P(Languages, FlashPageIn, testing::Values("de-DE", "ru-RU", "ja-JP"));

}  // namespace
