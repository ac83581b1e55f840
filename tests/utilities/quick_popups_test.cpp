#include "utilities/popups/quick_popups.h"
#include "engine/languages.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "platform/led_settings.h"
#include "tests/utilities/tools_fixture.h"
#include "uefi/global_variables.h"

namespace utilities {
namespace {

using platform::SetupLedData;
using QuickPopups = ToolsFixture;

TEST_F(QuickPopups, ALanguageShowsAtOnceAndIsSaved) {
  EnterSetup();
  ClickOn(u"English");
  SaveScreenshot("language_popup");
  ClickOn(u"Deutsch");
  EXPECT_TRUE(Says(u"Erweitert"));
  SaveAndReset();
  EXPECT_EQ(uefi::AsciiTextIn(uefi::kPlatformLang.Read().value_or({})), "de-DE");
}

TEST_F(QuickPopups, ALanguageChosenByItsIndexIsTheCachedOne) {
  EnterSetup();
  const auto german = engine::FindLanguage("de-DE");
  ASSERT_TRUE(german);
  LanguageListEvent(*german);
  EXPECT_TRUE(Says(u"Erweitert"));
  EXPECT_EQ(uefi::AsciiTextIn(engine::CachedVariable(engine::var::kLanguage)), "de-DE");
}

TEST_F(QuickPopups, TheLightingIsSwitchedInBothBytesAndStoredWithTheRest) {
  EnterSetup();
  Press(SCAN_F4);
  Click({100, 600});
  EXPECT_TRUE(Says(u"Main"));
  Press(SCAN_F4);
  Press(SCAN_UP);
  Press(u'\r');
  EXPECT_EQ(*SetupLedData::kVariable.Read(), (uefi::Bytes{1, 0, 0, 1}));
  SaveAndReset();
  EXPECT_EQ(*SetupLedData::kVariable.Read(), (uefi::Bytes{0, 0, 0, 0}));
}

TEST_F(QuickPopups, OddLightingDataDoesNoHarm) {
  EnterSetup();
  uefi::Bytes& cached =
      engine::CurrentValues[*engine::FindVariable(SetupLedData::kName, SetupLedData::kGuid)];
  cached = {200, 0, 0, 0};
  Press(SCAN_F4);
  Press(u'\r');
  EXPECT_EQ(cached, uefi::Bytes(4));
  cached = {1, 0};
  Press(SCAN_F4);
  EXPECT_TRUE(Says(u"Main"));
}

TEST_F(QuickPopups, TheBootMenuKeyNeedsTheDashboardAndTheBoardsSwitch) {
  AddBootOption(1);
  EnterSetup();
  Press(SCAN_F8);
  EXPECT_TRUE(Says(u"Main"));
  Press(SCAN_F7);
  const std::u16string focused = Focused();
  Press(SCAN_F8);
  EXPECT_NE(Focused(), focused);
  Press(SCAN_ESC);
  platform::SIBoardItemControl::kVariable.Delete();
  Press(SCAN_F8);
  EXPECT_EQ(Focused(), focused);
}

}  // namespace
}  // namespace utilities
