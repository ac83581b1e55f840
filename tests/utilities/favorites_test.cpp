/*
 * Exercises the list of favourite questions: the tree that adds to it, the tab that shows it, and
 * the variables that keep it. Where a test is about what survives a reset, each InOwnBoot block is
 * one boot, and SaveAndReset at the end of the first carries the list into the second through the
 * stored variables. The recurring rule is that default entries join the stored list until the user
 * deletes all of them.
 */
#include "engine/hii_strings.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/tools.h"
#include "strings/board.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "tests/support/own_boot.h"
#include "tests/utilities/tools_fixture.h"
#include "utilities/favorites/keepsy_list.h"

namespace utilities {
namespace {

class Favorites : public ToolsFixture {
 protected:
  static size_t CountOf(const char16_t* text) { return std::ranges::count(Texts(), text); }

  /// Presses Tab until something whose first text is `text` has the focus.
  static void TabTo(std::u16string_view text) {
    // Twelve presses bound the search, so a text that is not reachable fails instead of looping.
    // Only the start is compared because a row's text goes on with its value, as in "POST Delay
    // Time|3". The assertion leaves just this helper; the calling test runs on.
    for (int step = 0; step < 12 && !Focused().starts_with(text); ++step) Press(u'\t');
    ASSERT_TRUE(Focused().starts_with(text)) << uefi::Narrow(Focused());
  }
};

TEST_F(Favorites, AQuestionPickedInTheTreeIsEditedInTheTabAfterAReset) {
  test::InOwnBoot([&] {
    EnterSetup();
    Press(SCAN_F3);
    ClickOn(u"Delete All");
    ClickOn(u"Boot");
    Open(u"POST Delay Time");
    Press(u'\r');
    // One is the row in the tree and the other the new entry in the list. Opening the row has
    // already added it, so the Enter after that must not add it twice.
    EXPECT_EQ(CountOf(u"POST Delay Time"), 2u);
    Press(SCAN_ESC);
    SaveAndReset();
  });
  test::InOwnBoot([&] {
    // Read before setup starts: the variable holds the one picked question, without the defaults
    // that are shown beside it.
    EXPECT_EQ(kKpsy.Read().value_or({}).size(), sizeof(KpsyRecord));
    EnterSetup();
    OpenTab(u"Keepsy");
    // The addition took back the deletion of all, so the defaults join it.
    EXPECT_TRUE(Shows(u"Fast Boot"));
    Enter(u"POST Delay Time", u"9");
    OpenTab(u"Boot");
    EXPECT_EQ(Row(u"POST Delay Time"), u"POST Delay Time|9");
  });
}

TEST_F(Favorites, TheKeepsyKeyOpensTheListOnTheAdvancedFrame) {
  test::InOwnBoot([&] {
    EnterSetup();
    ASSERT_FALSE(Shows(u"Delete All"));
    gui::tools::OnKeepsyKey();
    Settle();
    EXPECT_TRUE(Shows(u"Delete All"));
  });
}

TEST_F(Favorites, AfterDeleteAllTheDefaultsReturnOnlyOnRequest) {
  test::InOwnBoot([&] {
    EnterSetup();
    OpenTab(u"Keepsy");
    EXPECT_TRUE(Says(u"Fast Boot"));
    SaveScreenshot("favorites_tab");
    Press(SCAN_F3);
    ClickOn(u"Delete All");
    Press(SCAN_ESC);
    EXPECT_FALSE(Shows(u"Fast Boot"));
    SaveAndReset();
  });
  test::InOwnBoot([&] {
    EnterSetup();
    Press(SCAN_F3);
    EXPECT_FALSE(Shows(u"Fast Boot"));
    ClickOn(u"Recover Default");
    EXPECT_TRUE(Says(u"Fast Boot"));
  });
}

// Emptying the list entry by entry must be remembered just like Delete All; an empty list may not
// be taken for one that was never stored.
TEST_F(Favorites, RemovingTheLastOneByOneDoesNotBringTheDefaultsBack) {
  test::InOwnBoot([&] {
    EnterSetup();
    for (const engine::ControlInfo* control : FavoriteControls()) RemoveFavorite(*control);
    SaveAndReset();
  });
  test::InOwnBoot([&] {
    EnterSetup();
    EXPECT_THAT(FavoriteControls(), testing::IsEmpty());
  });
}

TEST_F(Favorites, TheTabFollowsAListThatWasEditedFromOneOfItsSubpages) {
  EnterSetup();
  OpenTab(u"Keepsy");
  // The list is kept in a variable because the iterator found in it is dereferenced. The defaults
  // have to include a submenu, since the result is not compared with the end.
  const std::vector<engine::ControlInfo*> favorites = FavoriteControls();
  const engine::ControlInfo& link = **std::ranges::find(
      favorites, engine::EngineControlType::Submenu, &engine::ControlInfo::type);
  Open(engine::HiiText(link.handle, link.prompt));
  Press(SCAN_F3);
  ClickOn(u"Delete All");
  ClickOn(u"Boot");
  Open(u"POST Delay Time");
  // The first Escape closes the tree and the second leaves the subpage, which brings back the tab.
  // The tab was built before the edit and must now show the new list.
  Press(SCAN_ESC);
  Press(SCAN_ESC);
  EXPECT_TRUE(Says(u"POST Delay Time"));
  EXPECT_FALSE(Shows(u"Fast Boot"));
}

TEST_F(Favorites, TheKeysRemoveAnEntryAndJumpToItsQuestion) {
  EnterSetup();
  Press(SCAN_F3);
  const engine::ControlInfo& first = *FavoriteControls().front();
  TabTo(engine::HiiText(first.handle, first.prompt));
  GoTo(u"Boot Logo Display");
  Press(SCAN_DELETE);
  EXPECT_FALSE(Shows(u"Boot Logo Display"));
  SaveScreenshot("keepsy");
  GoTo(u"POST Delay Time");
  Press(SCAN_F4);
  EXPECT_EQ(Focused(), u"POST Delay Time|3");
  // Delete took the entry off the list only; the question itself is still on its own page.
  EXPECT_TRUE(Says(u"Boot Logo Display"));
}

TEST_F(Favorites, TheTreeExpandsCollapsesAndEndsWherePagesLinkInACircle) {
  EnterSetup();
  // Turns an ordinary control into a link back to the main page, so that the pages form a circle.
  // This is done after setup has loaded its controls and before the tree is opened. Expanding
  // everything must come to an end and list the password once.
  engine::ControlInfo& way_back = test::ControlWithPrompt(board::str::AssetTag);
  way_back.type = engine::EngineControlType::Submenu;
  way_back.destination = gui::FindPageByFormId(gui::form::kMain)->number;
  Press(SCAN_F3);
  EXPECT_FALSE(Shows(u"User Password"));
  ClickOn(u"expand all");
  EXPECT_EQ(CountOf(u"User Password"), 1u);
  ClickOn(u"Advanced");
  const std::u16string first_row = Focused();
  ClickOn(u"↓");
  EXPECT_NE(Focused(), first_row);
  SaveScreenshot("keepsy_expanded");
  ClickOn(u"Main");
  EXPECT_EQ(Focused(), u"System Date");
  Press(u'\t');
  EXPECT_EQ(Focused(), u"↑");
  SaveScreenshot("keepsy_main");
  ClickOn(u"collapse all");
  EXPECT_FALSE(Shows(u"User Password"));
}

TEST_F(Favorites, TheTreeOpensALinkIntoAnotherFormSet) {
  test::FormDriver driver;
  // The form is published before setup is entered, so that its page is among those the engine
  // knows when the link is pointed at it.
  driver.PublishForm([&](uefi::forms::FormSetBuilder& forms) {
    forms.CheckBox(driver.buffer[&test::Settings::enabled], driver.AddString(u"Elsewhere"));
  });
  EnterSetup();
  const auto elsewhere =
      std::ranges::find(engine::Pages(), driver.hii_handle(), &engine::PageInfo::handle);
  ASSERT_NE(elsewhere, engine::Pages().end());
  engine::ControlInfo& link = test::ControlWithPrompt(board::str::AssetTag);
  link.type = engine::EngineControlType::Submenu;
  link.destination = elsewhere->number;
  Press(SCAN_F3);
  ClickOn(u"expand all");
  EXPECT_TRUE(Says(u"Elsewhere"));
}

TEST_F(Favorites, TheDefaultsJoinAStoredListUntilAllAreDeleted) {
  kKpsy.Write(uefi::Bytes(sizeof(KpsyRecord), 0x77));
  EnterSetup();
  // The record matches no control, yet it stays, and entering setup does not write the defaults
  // into the variable.
  EXPECT_EQ(kKpsy.Read().value_or({}).size(), sizeof(KpsyRecord));
  EXPECT_THAT(FavoriteControls(),
              testing::Contains(&test::ControlWithPrompt(board::str::FastBoot)));
}

TEST_F(Favorites, RecordsOfMissingControlsAreKeptAndAdditionsHaveALimit) {
  // One whole record and two stray bytes. With the deletion flag set no defaults join, so the list
  // of controls is empty although a record is stored.
  kKpsy.Write(uefi::Bytes(sizeof(KpsyRecord) + 2, 0x77));
  kCheckFavDelAll.WriteAs(uint8_t{1});
  EnterSetup();
  EXPECT_TRUE(FavoriteControls().empty());
  // A copy, so the engine's own control keeps its key. Each round offers a new key until an
  // addition is refused, which also ends the loop.
  engine::ControlInfo control = test::ControlWithPrompt(board::str::FastBoot);
  for (control.control_key = 0x7000; AddFavorite(control) == Addition::Added;)
    ++control.control_key;
  SaveAndReset();
  const uefi::Bytes stored = kKpsy.Read().value_or({});
  // The record that matched nothing plus 100 additions; the two stray bytes are gone. The first
  // byte shows that the old record kept its place at the front.
  ASSERT_EQ(stored.size(), 101 * sizeof(KpsyRecord));
  EXPECT_EQ(stored.front(), 0x77);
}

TEST_F(Favorites, TheArrowsReachTheListFromTheTreeAndTheButtons) {
  EnterSetup();
  Press(SCAN_F3);
  const engine::ControlInfo& first = *FavoriteControls().front();
  const std::u16string first_prompt = engine::HiiText(first.handle, first.prompt);
  EXPECT_EQ(Focused(), u"System Date");
  Press(SCAN_RIGHT);
  EXPECT_TRUE(Focused().starts_with(first_prompt)) << uefi::Narrow(Focused());
  // Going left returns to the row that was left, not merely to the tree.
  Press(SCAN_LEFT);
  EXPECT_EQ(Focused(), u"System Date");
  TabTo(u"Recover Default");
  Press(SCAN_RIGHT);
  EXPECT_EQ(Focused(), u"Delete All");
  Press(SCAN_UP);
  EXPECT_TRUE(Focused().starts_with(first_prompt)) << uefi::Narrow(Focused());
}

}  // namespace
}  // namespace utilities
