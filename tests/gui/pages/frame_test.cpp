/*
 * Drives the setup interface end to end with simulated keys, clicks and driver calls, then checks
 * the focus, the texts, the pixels and the values handed back. The plain tests enter setup
 * themselves, move about and read the result once the screen has settled. The Dialogs tests start
 * in a running setup and make their calls from a timer callback, so a call that waits for an
 * answer can stay open while the test goes on sending input. The FirstFrame tests act before the
 * other tabs have their rows and compare a tour of the tabs with one made after setup is entered
 * again.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "gui/core/timer.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/dialogs/notice_dialog.h"
#include "gui/pages/dialogs/progress_dialog.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/frame/dynamic_strings.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"
#include "platform/post_signals.h"
#include "sandbox/display.h"
#include "sandbox/handles.h"
#include "sandbox/run.h"
#include "strings/driver.h"
#include "tests/support/setup_fixture.h"
#include "uefi/text.h"

namespace {

using platform::MessageBoxType;
using platform::PostMenuItem;
using platform::ProgressAction;
using testing::Contains;
namespace form = platform::form;

using Frame = test::SetupFixture;

uint16_t CurrentForm() { return gui::CurrentFormPage()->form_id; }

TEST_F(Frame, OpensOnTheMainPageAndTheArrowsMoveAlongTheTabs) {
  EnterSetup();
  EXPECT_EQ(sandbox::TimesInstalled(platform::SetupEnteredSignal), 2u);
  EXPECT_EQ(CurrentForm(), form::kMain);
  Press(SCAN_RIGHT);
  EXPECT_EQ(CurrentForm(), form::kTuning);
  // Starting from Tuning, three presses to the left give Main, Favorites and then Exit, so the row
  // of tabs wraps round at its left end.
  for (const uint16_t expected : {form::kMain, form::kFavorites, form::kExit}) {
    Press(SCAN_LEFT);
    EXPECT_EQ(CurrentForm(), expected);
  }
  // The keys above follow each other without a wait for the slide to end, so time has to pass
  // before the old page can be expected gone.
  RunFor(500);
  EXPECT_FALSE(Shows(u"System Language")) << "a page that was left in mid-slide is gone";
}

TEST_F(Frame, APageReloadRequestShowsTheCurrentPageAgainInTheNextPass) {
  EnterSetup();
  // An open popup makes the reload visible: Deutsch is listed only while the popup is up, so its
  // absence afterwards shows that the page was put up afresh.
  ClickOn(u"English");
  ASSERT_TRUE(Shows(u"Deutsch"));
  gui::PageReloadRequest = true;
  Settle();
  // Serving the request also clears the flag; if it stayed set, the next pass would find the same
  // request again.
  EXPECT_FALSE(gui::PageReloadRequest);
  EXPECT_FALSE(Shows(u"Deutsch"));
  EXPECT_EQ(gui::ShownPage(), gui::CurrentPageRoot.get());
  // The focus is where it was when the popup opened: on the button that opened it.
  EXPECT_EQ(Focused(), u"English");
}

TEST_F(Frame, EnteringAPageMakesItTheEnginesCurrentOneAndFocusesItsFirstRow) {
  EnterSetup();
  Press(SCAN_RIGHT);
  const std::u16string first_row = Focused();
  // Moving off the first row matters: with the focus still there, the last check could not tell a
  // page that starts at its first row from one that remembers its focus.
  Press(SCAN_DOWN);
  ASSERT_NE(Focused(), first_row);
  const engine::PageInfo& tuning = *gui::CurrentFormPage();
  gui::EnterPage(*gui::FindPageByFormId(form::kExit));
  Settle();
  EXPECT_EQ(CurrentForm(), form::kExit);
  // The engine keeps the page by its number and the frame by its record, so both are checked to
  // have moved together.
  EXPECT_EQ(engine::CurrentPageIndex, gui::CurrentFormPage()->number);
  gui::EnterPage(tuning);
  Settle();
  EXPECT_EQ(CurrentForm(), form::kTuning);
  EXPECT_EQ(Focused(), first_row);
}

TEST_F(Frame, TabReachesTheHeaderAndTheFooter) {
  EnterSetup();
  std::vector<std::u16string> stops;
  // Three presses make a full round: the stops include one outside the rows, and the third is back
  // on the language row, where the focus began.
  for (int press = 0; press < 3; ++press) {
    Press(u'\t');
    stops.push_back(Focused());
  }
  EXPECT_THAT(stops, Contains(u"Last Modified"));
  EXPECT_EQ(stops.back(), u"System Language|English");
}

TEST_F(Frame, AnotherLanguageChangesEveryTextAtOnce) {
  EnterSetup();
  Choose(u"System Language", u"Deutsch");
  EXPECT_THAT(Texts(), Contains(u"Hardwaremonitor"));
  // The prompt is translated along with the rest, so even the row just used no longer reads with
  // its English prompt.
  EXPECT_THAT(Focused(), testing::Ne(u"System Language|Deutsch"));
}

TEST_F(Frame, BootOrderRowsSwapPlacesAndAnOverrideBootsAndComesBack) {
  AddBootOption(1);
  // This loader returns, which is what lets setup come back after the override; the picture can be
  // compared only then.
  AddBootOption(2, Loader::Returns);
  EnterSetup();
  OpenTab(u"Boot");
  // Disk 2 moves to the first place and Disk 1, which held it, takes the place that Disk 2 left,
  // so no disk is listed twice or lost.
  Choose(u"Boot Option #1", u"Disk 2 (1024MB) ");
  EXPECT_EQ(Row(u"Boot Option #2"), u"Boot Option #2|Disk 1 (1024MB) ");

  GoTo(u"Disk 2 (1024MB) ");
  // Taken with the focus already on the override row, so that after the loader returns the screen
  // must match it pixel for pixel, focus included.
  const auto picture = display.pixels();
  Press(u'\r');
  EXPECT_THAT(started, testing::ElementsAre(2));
  EXPECT_TRUE(display.pixels() == picture);
}

TEST_F(Frame, ATabThatThePointerLeftDuringADialogIsNoLongerLit) {
  constexpr gui::Point kOnATab{900, gui::kHeaderHeight + 4};
  EnterSetup();
  // The colour is read at x 896, four pixels left of where the pointer will stand, and before the
  // pointer comes, to have the unlit colour to compare with.
  const gui::Color unlit = ColorAt(kOnATab.x - 4, kOnATab.y);
  PointAt(kOnATab);
  ASSERT_NE(ColorAt(kOnATab.x - 4, kOnATab.y), unlit);
  Press(SCAN_F1);
  // The pointer has to leave while the dialog is open: the tab must lose its light although
  // another page was shown when the pointer moved away.
  PointAt({10, 400});
  Press(SCAN_ESC);
  EXPECT_EQ(ColorAt(kOnATab.x - 4, kOnATab.y), unlit);
}

TEST_F(Frame, TheFirstFrameOfATabChangeRedrawsOnlyWhatChanged) {
  using Area = sandbox::GraphicsDisplay::Area;
  sandbox::GraphicsDisplay& display = sandbox::Display();
  EnterSetup();
  // Both pages have their widgets from here on, as for every change but the first to a tab.
  OpenTab(u"Tuning");
  OpenTab(u"Main");
  // Right goes from Main to Tuning and left comes back, so both directions are measured between
  // the same two pages.
  for (const sandbox::Key key : {SCAN_RIGHT, SCAN_LEFT}) {
    const auto before = display.pixels();
    std::vector<Area> areas;
    // The watcher writes into a vector that lives for one turn of the loop, so it has to be taken
    // off again before the turn ends.
    display.WatchWrites([&areas](const Area& area) { areas.push_back(area); });
    sandbox::QueueKey(key);
    // Stopping as soon as something has been written keeps the later frames of the slide out of
    // the measurement.
    ASSERT_TRUE(sandbox::RunUntil([&areas] { return !areas.empty(); }));
    display.WatchWrites(nullptr);

    // Compares an area with the picture from before the key and stops at the first pixel that
    // differs. The pixels lie row by row, so the index is y times the display width plus x.
    const auto changed_in = [&](const Area& area) {
      for (size_t y = area.y; y < area.y + area.height; ++y) {
        for (size_t x = area.x; x < area.x + area.width; ++x) {
          const size_t at = y * display.width() + x;
          // Three bytes of each pixel are compared; a difference beyond them does not count as a
          // change.
          if (std::memcmp(&before[at], &display.pixels()[at], 3) != 0) return true;
        }
      }
      return false;
    };
    size_t written = 0;
    for (const Area& area : areas) {
      EXPECT_TRUE(changed_in(area)) << "nothing changed at " << area.x << ", " << area.y;
      written += area.width * area.height;
    }
    // The tabs, the row that lost the focus and the help line: none of the page that comes, which
    // is not drawn yet, and no more of the page that leaves, which still shows whole.
    const gui::CView& page = *gui::CurrentFormPageNode()->view;
    // Areas that overlap are counted twice, so the sum can only overstate what was covered. For a
    // page view of 900 by 600 the limit would be 180,000 pixels.
    EXPECT_LT(written, page.GetWidth() * page.GetHeight() / 3);
    // Lets the slide run out, so that the next key starts from a screen at rest and its first
    // frame holds nothing of this change.
    RunFor(500);
  }
}

TEST_F(Frame, StoringATextReportsAFailure) {
  EnterSetup();
  // The format and 37 give "37x". No language is named when storing, yet the text is read back
  // under ko-KR below; an id without a string is reported as not found.
  EXPECT_EQ(gui::SetHiiStringFormat(engine::kOwnStrings, str::MonitorRatioValue, u"%dx", 37),
            EFI_SUCCESS);
  EXPECT_EQ(engine::GetHiiString(engine::kOwnStrings, str::MonitorRatioValue, "ko-KR"), u"37x");
  EXPECT_EQ(gui::SetHiiStringFormat(engine::kOwnStrings, 0xFFF0, u"No such string"), EFI_NOT_FOUND);
}

/// Calls into setup from its own loop, as a driver's callback does.
class Dialogs : public test::SetupFixture {
 protected:
  void SetUp() override { EnterSetup(); }

  /// Shows a driver's menu of file systems from within the running setup.
  void ShowFileMenu(PostMenuItem* items, uint16_t count, uint16_t& selection, EFI_STATUS& status) {
    // The item pointer and the count are copied because this method returns while the menu may
    // still be open. The selection and the status are references to the test's own variables,
    // which must outlive the menu since they are written when it closes.
    Call([&, items, count] {
      status = Manager().PostShowMenu(nullptr, str::SelectFileSystem, str::KeepsyTip, items, count,
                                      &selection);
    });
  }

  // Runs the call from a timer callback inside setup's loop and returns after a fixed time,
  // whether or not the call has finished. A call that waits for the user is then still open, and
  // its results are not there until the test has answered it.
  void Call(std::function<void()> call) {
    timer_ = gui::CTimerService::Instance().AddCallbackTimer(
        [this, call] {
          // The local copy outlives the closure: a second Call made while this one still waits in
          // its dialog assigns timer_ anew, and the closure holding the original may go with the
          // old timer. Stopping first keeps the callback from firing again inside the dialog's own
          // loop.
          const auto kept = call;
          timer_.Stop();
          kept();
        },
        1);
    // Much longer than the timer's interval of 1, so the call has begun by the time the test looks
    // at the screen.
    RunFor(150);
  }

 private:
  gui::Timer timer_;
};

TEST_F(Dialogs, ABoxOverAQuestionLeavesItUnanswered) {
  uint8_t answer = platform::kAnswerNone;
  Call([&] {
    Manager().PostMessageBox(u"Title", u"Really?", platform::MessageBoxType::YesNo, &answer);
  });
  // Moves from Yes to No, so that the check after the second box can tell a kept focus from one
  // put back on the first button.
  Press(SCAN_RIGHT);
  Call([] { gui::ShowGraphicalMessageBox(u"Note", u"By the way"); });
  // Enter goes to the upper box alone: the question is still up, with No focused and no answer
  // given.
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Really?"));
  EXPECT_EQ(Focused(), u"No");
  EXPECT_EQ(answer, platform::kAnswerNone);
  ClickOn(u"Yes");
  EXPECT_EQ(answer, platform::kAnswerOk);
  EXPECT_EQ(Focused(), u"System Language|English");

  // Yes and Ok both answer kAnswerOk, No and Cancel both kAnswerCancel. Yes has been tried above,
  // so the table holds the other three buttons.
  const struct {
    platform::MessageBoxType type;
    std::u16string_view button;
    uint8_t expected;
  } kAnswers[] = {
      {platform::MessageBoxType::YesNo, u"No", platform::kAnswerCancel},
      {platform::MessageBoxType::OkCancel, u"Cancel", platform::kAnswerCancel},
      {platform::MessageBoxType::OkCancel, u"Ok", platform::kAnswerOk},
  };
  for (const auto& row : kAnswers) {
    // Resetting the answer keeps the result of the row before from passing as this one's.
    answer = platform::kAnswerNone;
    Call([&] { Manager().PostMessageBox(u"Title", u"Really?", row.type, &answer); });
    ClickOn(row.button);
    EXPECT_EQ(answer, row.expected) << static_cast<int>(row.type);
  }
}

TEST_F(Dialogs, AMenuListsWhatCanBeChosenAndAnswersWithTheCallersIndex) {
  // Of the five items the first is hidden and Sunday is disabled, so the place of a row in the
  // list differs from the index the caller must get back.
  PostMenuItem items[5]{};
  items[0].string_id = PostMenuItem::kHiddenId;
  items[1].string_id = str::Monday;
  items[2].string_id = str::Friday;
  items[3].string_id = str::Sunday;
  items[3].kind = platform::MenuItemKind::Disabled;
  items[4].string_id = str::Tuesday;
  uint16_t selection = 0;
  // A status that none of the expected outcomes uses, so the first check can pass only once the
  // call has written its own.
  EFI_STATUS status = EFI_NOT_READY;
  const auto show = [&](uint16_t count) { ShowFileMenu(items, count, selection, status); };

  show(3);
  // Ok does not choose the focused row: it ends the menu as Escape does, with EFI_UNSUPPORTED.
  // Enter on a row is what chooses.
  ClickOn(u"Ok");
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  show(3);
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(status, EFI_SUCCESS);
  // The list shows Monday and Friday, and one step down reaches Friday. It is the second row on
  // screen but the caller's item 2, because the hidden item counts in the index.
  EXPECT_EQ(selection, 2);
  show(5);
  SaveScreenshot("popup_list");
  EXPECT_TRUE(Shows(u"Sunday"));
  // From Monday the first step reaches Friday and the second skips Sunday and lands on Tuesday,
  // which is the caller's item 4.
  Press(SCAN_DOWN);
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(selection, 4) << "the disabled Sunday is passed over";
  show(5);
  // A click on a disabled row neither chooses it nor closes the menu, so Escape is still needed.
  ClickOn(u"Sunday");
  EXPECT_TRUE(Shows(u"Sunday"));
  Press(SCAN_ESC);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_EQ(items[0].kind, platform::MenuItemKind::Normal) << "the caller's items are left alone";

  // With a count of 1 the hidden item is all there is, and a message takes the place of the list;
  // a single disabled item does the same below.
  show(1);
  EXPECT_TRUE(Shows(u"No Valid File Available"));
  Press(SCAN_ESC);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  items[0].kind = platform::MenuItemKind::Disabled;
  items[0].string_id = str::Monday;
  show(1);
  EXPECT_TRUE(Shows(u"No Valid File Available"));
  Press(SCAN_ESC);
}

TEST_F(Dialogs, AMenusSeparatorLinesAreNeverChosen) {
  PostMenuItem items[4]{};
  items[0].string_id = str::Monday;
  items[1].string_id = PostMenuItem::kSeparatorId;
  items[2].string_id = str::Friday;
  items[3].string_id = PostMenuItem::kSeparatorId;
  uint16_t selection = 0;
  EFI_STATUS status = EFI_NOT_READY;
  const auto show = [&](uint16_t count) { ShowFileMenu(items, count, selection, status); };
  show(4);
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selection, 2) << "the line between the days is passed over";
  show(4);
  // With two rows to stop on, three steps end on Friday whether the list wraps (Friday, Monday,
  // Friday) or halts at its end. If the last line were a stop as well, a wrapping list would end
  // on Monday.
  for (int step = 0; step < 3; ++step) Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_EQ(selection, 2) << "nor is the line at the end a row to stop on";

  // Items 1 and 3 are lines already, so now nothing is left to choose.
  items[0].string_id = PostMenuItem::kSeparatorId;
  items[2].string_id = PostMenuItem::kSeparatorId;
  show(4);
  EXPECT_TRUE(Shows(u"No Valid File Available"));
  Press(SCAN_ESC);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

/// The driver's own strings that read `text`, and how many strings there are.
struct OwnStrings {
  size_t count = 0;
  size_t reading = 0;
};

// Tries the ids from 1 to 0x1FFF one by one, so gaps between ids do not end the search, but a
// string at 0x2000 or above would be missed. With no text given, only the count is of use.
OwnStrings CountOwnStrings(std::u16string_view text = {}) {
  constexpr uint16_t kBeyondTheLast = 0x2000;
  OwnStrings found;
  for (uint16_t id = 1; id < kBeyondTheLast; ++id) {
    const auto string = engine::GetHiiString(engine::kOwnStrings, id);
    found.count += string.has_value();
    // An id without a string gives an empty optional, which equals no text, not even an empty one.
    found.reading += string == text;
  }
  return found;
}

TEST_F(Dialogs, TextsThatCallersHandInAreShownFromTheDriversOwnStringsWrittenOverEachTime) {
  PostMenuItem items[1]{};
  items[0].string_id = str::Monday;
  // Zero means that the first round has not ended yet; the total is taken then, once each kind of
  // dialog has stored its texts.
  size_t count_after_first = 0;
  for (const std::u16string title : {u"First title", u"Second title"}) {
    uint8_t answer = 0;
    Call([&] { Manager().PostMessageBox(title.c_str(), u"Body", MessageBoxType::Ok, &answer); });
    ASSERT_TRUE(Shows(title));
    SaveScreenshot("post_message_box");
    EXPECT_EQ(CountOwnStrings(title).reading, 1u) << "the message box's title";
    Press(u'\r');

    // A different day in each round forces the popup's title to be written again instead of being
    // found unchanged.
    const uint16_t day = title == u"First title" ? str::Friday : str::Sunday;
    uint16_t chosen = 0;
    Call([&] { Manager().PostShowMenu(nullptr, day, 0, items, 1, &chosen); });
    ASSERT_TRUE(Shows(engine::OwnText(day)));
    // One is the day's own string and the other is the copy that the popup shows as its title.
    EXPECT_EQ(CountOwnStrings(engine::OwnText(day)).reading, 2u) << "the popup's title";
    Press(u'\r');

    // Open fills in this handle, and Update and Close take it back, so it must be the same
    // variable through the three calls.
    void* box = nullptr;
    Call([&] {
      Manager().PostProgressBox(ProgressAction::Open, title.c_str(), u"Busy", nullptr, 0, &box,
                                nullptr);
    });
    EXPECT_EQ(engine::OwnText(str::ProgressBoxTitle), title);
    Call([&] {
      Manager().PostProgressBox(ProgressAction::Update, nullptr, nullptr, nullptr, 50, &box,
                                nullptr);
    });
    EXPECT_EQ(CountOwnStrings(u"Progress: 50%").reading, 1u);
    Call([&] {
      Manager().PostProgressBox(ProgressAction::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
    });
    if (!count_after_first) count_after_first = CountOwnStrings().count;
  }
  EXPECT_EQ(CountOwnStrings().count, count_after_first) << "the second round adds no strings";
}

// A report of 100 shows as 99%, and a further one adds a dot to show that work goes on: two
// reports of 100 end as "Progress: 99%.".
TEST_F(Dialogs, ProgressStopsAt99AndThenGrowsDots) {
  void* box = nullptr;
  const auto report = [&](ProgressAction action, size_t percentage) {
    Call([&, action, percentage] {
      Manager().PostProgressBox(action, u"Work", u"Busy", nullptr, percentage, &box, nullptr);
    });
  };
  report(ProgressAction::Open, 0);
  report(ProgressAction::Update, 42);
  SaveScreenshot("progress");
  EXPECT_THAT(Texts(), Contains(u"Progress: 42%"));
  report(ProgressAction::Update, 100);
  report(ProgressAction::Update, 100);
  EXPECT_THAT(Texts(), Contains(u"Progress: 99%."));
  // Texts by string id take the place of those given.
  gui::SetProgressTexts({.title = str::Monday, .text = str::Friday}, str::Yes);
  EXPECT_THAT(Texts(), testing::IsSupersetOf({u"Monday", u"Friday", u"Yes"}));
  EXPECT_FALSE(Shows(u"Busy"));
  report(ProgressAction::Close, 0);
  EXPECT_FALSE(Shows(u"Friday"));
  // The box is closed by now, so this must put nothing on the screen.
  gui::SetProgressTexts({.title = str::Monday, .text = str::Friday}, 0);
  EXPECT_FALSE(Shows(u"Friday"));
}

TEST_F(Dialogs, ANoticeFillsNoMoreThanItsBufferAndOnlyOnOk) {
  // Five places hold four characters and the terminator. Typing goes on after the "a" already
  // there, so "bcdef" would make "abcdef", and Ok stores "abcd".
  char16_t text[5] = u"a";
  const auto ask = [&](const char16_t* typed, const char16_t* button) {
    // No string handle and ids of 0 select the dialog's built-in title and prompt.
    Call([&] { engine::front_end::ShowNoticeDialog(nullptr, 0, 0, text, std::size(text)); });
    EXPECT_TRUE(Shows(u"Edit Box"));
    EXPECT_TRUE(Shows(u"Please input.............."));
    Type(typed);
    SaveScreenshot("notice");
    ClickOn(button);
  };
  ask(u"x", u"Cancel");
  EXPECT_EQ(std::u16string(text), u"a");
  // A caller's own title and prompt leave the dialog's built-in ones as they were.
  Call([&] {
    engine::front_end::ShowNoticeDialog(engine::kOwnStrings, str::Monday, str::Friday, text,
                                        std::size(text));
  });
  EXPECT_TRUE(Shows(u"Monday"));
  ClickOn(u"Cancel");
  ask(u"bcdef", u"Ok");
  EXPECT_EQ(std::u16string(text), u"abcd");
}

TEST_F(Dialogs, TheNoticesButtonsCommitOrDropTheTypedText) {
  char16_t text[8] = u"a";
  const auto ask = [&](void (*button)()) {
    Call([&] { engine::front_end::ShowNoticeDialog(nullptr, 0, 0, text, std::size(text)); });
    // An assertion that fails here leaves the lambda only, and the test goes on after it.
    ASSERT_TRUE(Shows(u"Edit Box"));
    Type(u"b");
    // The handler is called directly, not from a click, so the dialog closes only when the loop
    // runs again, which is why Settle follows.
    button();
    Settle();
    EXPECT_FALSE(Shows(u"Edit Box"));
  };
  ask(gui::OnNoticeClose);
  EXPECT_EQ(std::u16string(text), u"a");
  ask(gui::OnNoticeOk);
  EXPECT_EQ(std::u16string(text), u"ab");
  // With no dialog running they do nothing.
  gui::OnNoticeOk();
  gui::OnNoticeClose();
  Settle();
  EXPECT_EQ(std::u16string(text), u"ab");
}

}  // namespace

namespace {

/// Someone who acts on the first frame at once, before the other tabs have their rows.
class FirstFrame : public test::SetupFixture,
                   public testing::WithParamInterface<std::function<void(FirstFrame&)>> {
 protected:
  // A page node exists before its rows do; they go under its first child, so an empty first child
  // marks a tab not filled yet. A page that is not found counts as having no rows.
  static bool HasRows(uint16_t form_id) {
    const gui::PageNode* page = gui::FindFormPageNodeByFormId(form_id);
    return page && !page->GetChildren().front()->GetChildren().empty();
  }

  void ReachTheFirstFrame() {
    StartPost();
    sandbox::QueueKey(SCAN_DELETE);
    // Checking the frame for null first matters, since two null pages would compare equal before
    // setup is up. There is no Settle here because it would give the other tabs time to get their
    // rows.
    ASSERT_TRUE(sandbox::RunUntil(
        [] { return gui::AdvancedFrame() && gui::ShownPage() == gui::AdvancedFrame(); }));
  }

  /// What has the focus on each tab, from the main one along to the right.
  static std::vector<std::string> TourTheTabs() {
    gui::OpenTab(*gui::FindPageByFormId(form::kMain));
    Settle();
    std::vector<std::string> stops;
    // Eight presses go once round the tabs; the stop is noted before each press, so the main tab
    // comes first.
    for (int tab = 0; tab < 8; ++tab) {
      stops.push_back(std::to_string(CurrentForm()) + "|" + uefi::Narrow(Focused()));
      Press(SCAN_RIGHT);
    }
    return stops;
  }
};

TEST_P(FirstFrame, TheOtherTabsGetTheirRowsJustAfterItAndActAsEverIfUsedBefore) {
  ReachTheFirstFrame();
  ASSERT_TRUE(HasRows(form::kMain));
  // Makes sure the action really comes early; with rows already there the test would prove
  // nothing.
  ASSERT_FALSE(HasRows(form::kTuning) || HasRows(form::kBoot) || HasRows(form::kExit));
  GetParam()(*this);
  Settle();
  EXPECT_EQ(gui::ShownPage(), gui::AdvancedFrame());
  for (const uint16_t tab :
       {form::kTuning, form::kAdvanced, form::kMonitor, form::kBoot, form::kTool, form::kExit})
    EXPECT_TRUE(HasRows(tab)) << tab;
  const std::vector<std::string> tour = TourTheTabs();
  // The second tour is the yardstick: the action under test is not repeated in it, so a difference
  // means that acting early left a trace.
  ReenterSetup();
  EXPECT_EQ(tour, TourTheTabs()) << "as when the rows were there before anything was done";
}

// The actions are a move between tabs, a search, the favorites key and the help key. Those that
// open a dialog close it again, as the test expects the frame to be shown afterwards.
INSTANTIATE_TEST_SUITE_P(FirstActions, FirstFrame,
                         testing::Values(
                             [](FirstFrame& user) {
                               user.Press(SCAN_RIGHT);
                               EXPECT_EQ(CurrentForm(), form::kTuning);
                               // The tab had no rows at the first frame, so a focus here means
                               // they were made in time for the key.
                               EXPECT_FALSE(user.Focused().empty());
                               user.Press(SCAN_LEFT);
                               user.Press(SCAN_LEFT);
                               EXPECT_EQ(CurrentForm(), form::kFavorites);
                             },
                             [](FirstFrame& user) {
                               user.Press(SCAN_F9);
                               user.Type(u"post del\r");
                               EXPECT_TRUE(user.Shows(u"POST Delay Time"));
                               user.Press(SCAN_ESC);
                             },
                             [](FirstFrame& user) {
                               user.Press(SCAN_F3);
                               EXPECT_TRUE(user.Shows(u"Delete All"));
                               user.Press(SCAN_ESC);
                             },
                             [](FirstFrame& user) {
                               user.Press(SCAN_F1);
                               EXPECT_NE(gui::ShownPage(), gui::AdvancedFrame());
                               user.Press(SCAN_ESC);
                             }));

}  // namespace
