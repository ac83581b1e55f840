#include "utilities/search/search.h"

#include "engine/post_context.h"
#include "gui/pages/board/tuning_mode.h"
#include "gui/pages/forms/form_ids.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"
#include "tests/utilities/tools_fixture.h"

namespace utilities {
namespace {

using Search = ToolsFixture;

TEST_F(Search, AHitIsEditedInPlaceAndListedAmongTheChanges) {
  EnterSetup();
  Press(SCAN_F9);
  Type(u"post del\r");
  Enter(u"POST Delay Time", u"7");
  Press(SCAN_ESC);
  Press(SCAN_F10);
  EXPECT_TRUE(Says(u"POST Delay Time [3]->[7]"));
}

TEST_F(Search, QueriesThatAreTooShortOrFindNothingAreAnswered) {
  EnterSetup();
  Press(SCAN_F9);
  Type(u"a\r");
  Acknowledge(u"A query requires a minimum of two characters.");
  Type(std::u16string(40, u'z'));
  ClickOn(u"OK");
  Acknowledge(u"Your Search 'A" + std::u16string(30, u'Z') + u"' did not match any results.");
  ClickOn(u"Exit");
  Press(SCAN_F9);
  Type(u"boot\r");
  Choose(u"Boot Logo Display", u"Disabled");
  EXPECT_EQ(Row(u"Boot Logo Display"), u"Boot Logo Display|Disabled");
  SaveScreenshot("search");
  EXPECT_TRUE(IsQueryLongEnough(u"9"));
}

TEST_F(Search, TheQueryIsLeftInCapitalsAndHitsHiddenFromTheUserAreNoMiss) {
  EnterSetup();
  engine::post_context.AccessLevel = engine::AccessLevel::User;
  Press(SCAN_F9);
  Type(u"asset tag\r");
  EXPECT_TRUE(Says(u"ASSET TAG"));
  EXPECT_FALSE(Shows(u"did not match"));
  EXPECT_FALSE(Shows(u"Asset Tag"));

  std::u16string query = u"fast boot";
  EXPECT_FALSE(SearchQuestions(query).empty());
  EXPECT_EQ(query, u"FAST BOOT");
}

TEST_F(Search, TheDashboardAndTheHitsShowEachOthersChanges) {
  EnterSetup();
  Press(SCAN_F7);
  ClickOn(u"Normal");
  Press(SCAN_F9);
  Type(u"automatic overcl\r");
  EXPECT_EQ(gui::GetTuningMode(), gui::TuningMode::Optimal);
  Open(u"Automatic Overclocking");
  Press(SCAN_ESC);
  EXPECT_TRUE(Says(u"Customized"));
}

TEST_F(Search, TheHitsAreLimited) {
  test::StartEngine();
  test::BeginSetupRun();
  gui::FindPageByFormId(gui::form::kMain)
      ->controls.assign(600, &test::ControlWithPrompt(board::str::FastBoot));
  std::u16string query = u"fast";
  EXPECT_EQ(SearchQuestions(query).size(), kMostSearchHits);
}

}  // namespace
}  // namespace utilities
