/*
 * Tests the text-mode dialogs mostly from the outside: `Open` starts a dialog that blocks until it
 * is answered, the test presses keys and reads the screen meanwhile, and `Finish` ends it and
 * returns its status. The later tests drive the edit and the list box directly, handing them
 * events and listening to their callbacks. Those tests have to flush the screen buffer after
 * drawing before they look at the screen.
 */
#include "tui/dialogs.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

#include "engine/post_context.h"
#include "sandbox/memory.h"
#include "tests/tui/tui_fixture.h"
#include "tui/drawing.h"
#include "tui/list_box.h"
#include "tui/popup_edit.h"
#include "uefi/format.h"

namespace tui {
namespace {

using platform::EditFilter;
using platform::MenuItemKind;
using platform::MessageBoxType;
using platform::PostEditField;
using platform::PostHotKey;
using platform::PostMenuItem;
using platform::ProgressAction;
using sandbox::Key;
using sandbox::Press;

class Dialogs : public test::TuiFixture {
 protected:
  // The dialog is copied into the task, but what it captured by reference is not. A test must
  // therefore finish the dialog before those locals go out of scope.
  void Open(std::function<EFI_STATUS()> dialog) {
    sandbox::Start([this, dialog] { status_ = dialog(); });
  }

  /// Presses the keys, which must end the dialog, and gives its status.
  EFI_STATUS Finish(std::initializer_list<Key> keys) {
    for (const Key& key : keys) Press(key);
    // A dialog that the keys did not end gives EFI_TIMEOUT, so a wrong reaction fails the
    // comparison and neither hangs the test nor passes off an older status.
    return sandbox::RunToEnd(uefi::Seconds(1)) ? status_ : EFI_TIMEOUT;
  }

  static PostMenuItem Item(std::u16string_view text, MenuItemKind kind = MenuItemKind::Normal,
                           char16_t hot_key = 0) {
    return {AddString(text), {0, hot_key, 0}, nullptr, 0, kind};
  }

  // The menu gets a pointer into `items`, so the vector must not grow or be replaced while the
  // menu is open.
  void OpenMenu() {
    Open([this] {
      return ShowPostMenu(nullptr, AddString(u"Pick"), AddString(u"Some help"), items.data(),
                          items.size(), &selection);
    });
  }

  EFI_STATUS EditFields(std::span<PostEditField> fields, platform::EditValidator validator = {}) {
    return ShowEditFieldsBox(engine::OwnHiiHandle, AddString(u"Login"), fields.data(),
                             fields.size(), validator);
  }

  std::vector<PostMenuItem> items;
  uint16_t selection = 0;
  // No button has this number, so finding it afterwards shows that the box left the answer alone.
  uint8_t answer = 99;

 private:
  EFI_STATUS status_ = EFI_NOT_STARTED;
};

TEST_F(Dialogs, AMessageBoxAnswersWithTheHighlightedButton) {
  // The highlight stops at both ends. With two buttons, Right twice stays on 1, and Right, Left,
  // Left stays on 0, where wrapping round would give the opposite answers. Escape answers 1 even
  // when Ok is the one button.
  const struct {
    MessageBoxType type;
    std::initializer_list<Key> keys;
    uint8_t answer;
  } cases[] = {
      {MessageBoxType::OkCancel, {u'\r'}, 0},
      {MessageBoxType::OkCancel, {SCAN_RIGHT, SCAN_RIGHT, u'\r'}, 1},
      {MessageBoxType::YesNo, {SCAN_RIGHT, SCAN_LEFT, SCAN_LEFT, u'\r'}, 0},
      {MessageBoxType::Ok, {SCAN_RIGHT, u'\r'}, 0},
      {MessageBoxType::Ok, {SCAN_ESC}, 1},
      {MessageBoxType::NoButtons, {u'\r', SCAN_ESC}, 1},
  };
  for (const auto& row : cases) {
    Open([&] { return ShowPostMessageBox(u"Title", u"Sure?", row.type, &answer); });
    EXPECT_EQ(Finish(row.keys), EFI_SUCCESS);
    EXPECT_EQ(answer, row.answer);
  }
}

TEST_F(Dialogs, AShortMessageStillHasRoomForItsButtons) {
  // The message is one character wide, so the width has to come from the buttons. The answer
  // pointer may be null.
  Open([&] { return ShowPostMessageBox(u"", u"?", MessageBoxType::OkCancel, nullptr); });
  EXPECT_EQ(AttributeOf(u"Ok "), kWhiteOnBlack);
  EXPECT_EQ(AttributeOf(u"Cancel "), kWhiteOnBlue);
  Finish({SCAN_ESC});
}

TEST_F(Dialogs, ABoxWithKeysReportsAChoiceOrAHotKeyButNotBoth) {
  const uint16_t choices[] = {AddString(u"One"), AddString(u"Two"), AddString(u"Three")};
  const PostHotKey hot_key = {SCAN_F1, 0, 0};
  PostHotKey pressed{};
  const auto box = [&] {
    return ShowMessageBoxWithKeys(u"Title", u"Which?", nullptr, 5, MessageBoxType::Choices, choices,
                                  3, &hot_key, 1, &answer, &pressed);
  };
  Open(box);
  EXPECT_EQ(AttributeOf(u"Three"), kWhiteOnRed);
  // F2 is not among the hot keys and is passed over. F1 then ends the box, and the answer keeps
  // its 99.
  EXPECT_EQ(Finish({SCAN_F2, SCAN_F1}), EFI_SUCCESS);
  EXPECT_EQ(pressed, hot_key);
  EXPECT_EQ(answer, 99);

  Open(box);
  // Three presses of Right on three choices stop at the last one, number 2. Wrapping round would
  // give 0.
  EXPECT_EQ(Finish({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, u'\r'}), EFI_SUCCESS);
  EXPECT_EQ(answer, 2);
}

TEST_F(Dialogs, KeysThatEndABoxWithKeysLeaveTheAnswerAlone) {
  const PostHotKey escape = {SCAN_ESC, 0, 0};
  const PostHotKey f1 = {SCAN_F1, 0, 0};
  const struct {
    MessageBoxType type;
    const PostHotKey* hot_key;
    Key key;
    uint8_t answer;
    PostHotKey pressed;
  } cases[] = {
      // A box without buttons ends at any key, Escape too.
      {MessageBoxType::NoButtons, nullptr, SCAN_ESC, 99, {}},
      {MessageBoxType::NoButtons, nullptr, u'x', 99, {}},
      // Escape among the hot keys is reported as one.
      {MessageBoxType::Ok, &escape, SCAN_ESC, 99, escape},
      {MessageBoxType::NoButtons, &escape, SCAN_ESC, 99, escape},
      // Otherwise it answers as in any box.
      {MessageBoxType::Ok, &f1, SCAN_ESC, 1, {}},
      {MessageBoxType::Ok, nullptr, SCAN_ESC, 1, {}},
  };
  for (const auto& row : cases) {
    // Set anew for each case, because the cases that do answer leave a 1 behind.
    answer = 99;
    PostHotKey pressed{};
    Open([&] {
      return ShowMessageBoxWithKeys(u"Title", u"Go?", nullptr, 2, row.type, nullptr, 0, row.hot_key,
                                    row.hot_key ? 1 : 0, &answer, &pressed);
    });
    EXPECT_EQ(Finish({row.key}), EFI_SUCCESS);
    EXPECT_EQ(answer, row.answer) << static_cast<int>(row.type);
    EXPECT_EQ(pressed, row.pressed) << static_cast<int>(row.type);
  }
}

TEST_F(Dialogs, ImpossibleBoxesAreRefusedWithoutDrawing) {
  const uint16_t ids[5] = {};
  const auto with_choices = [&](uint16_t count) {
    return ShowMessageBoxWithKeys(u"T", u"M", nullptr, 0, MessageBoxType::Choices, ids, count,
                                  nullptr, 0, &answer, nullptr);
  };
  // Called directly and not through `Open`, because a refusal has to come back without waiting for
  // a key.
  EXPECT_EQ(with_choices(0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(with_choices(5), EFI_UNSUPPORTED);
  EXPECT_EQ(ShowPostMessageBox(u"T", u"M", MessageBoxType::Choices, &answer),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(ShowInfoBox(u"T", std::u16string(30, u'\n').c_str(), 0, nullptr),
            EFI_INVALID_PARAMETER);
  // Comes after the other checks, since from here on allocations fail and would hide the reason
  // for those refusals.
  sandbox::allocation_fault.FailFrom(1);
  EXPECT_EQ(ShowInfoBox(u"T", u"M", 0, nullptr), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(with_choices(2), EFI_OUT_OF_RESOURCES);
  // Checked last, so that it covers the six refusals above: a box that was drawn would have left a
  // corner of its frame.
  EXPECT_FALSE(screen.Shows(u"┌"));
}

TEST_F(Dialogs, OnlyTheLatestInfoBoxTimerTakesTheBoxDown) {
  engine::post_context.PostState = platform::PostState::InSetup;
  DrawString(36, 12, u"beneath", kGreyOnBlack);
  EFI_EVENT timer = nullptr;
  // Both boxes share one timer variable. After two seconds the first box's single second is long
  // over, yet the second box must still stand. After four its own three are over too, and the text
  // from before both boxes must be back.
  ASSERT_EQ(ShowInfoBox(u"Info", u"the first one", 1, &timer), EFI_SUCCESS);
  ASSERT_EQ(ShowInfoBox(u"Info", u"second", 3, &timer), EFI_SUCCESS);
  sandbox::RunFor(uefi::Seconds(2));
  EXPECT_TRUE(screen.Shows(u"second"));
  sandbox::RunFor(uefi::Seconds(2));
  EXPECT_FALSE(screen.Shows(u"┌"));
  EXPECT_TRUE(screen.Shows(u"beneath"));
}

TEST_F(Dialogs, TheProgressBarGrowsAndReportsKeys) {
  void* box = nullptr;
  PostHotKey key{};
  // `box` carries the open dialog from one call to the next. None of these calls waits for the
  // user, which is why they need no `Open`.
  const auto progress = [&](ProgressAction action, const char16_t* text, size_t percentage) {
    return ShowProgressBox(action, u"Work", text, u"Esc stops", percentage, &box, &key);
  };
  const auto blocks = [&] {
    const std::u16string text = screen.Text();
    return std::count(text.begin(), text.end(), u'█');
  };
  ASSERT_EQ(progress(ProgressAction::Open, std::u16string(60, u'x').c_str(), 0), EFI_SUCCESS);
  progress(ProgressAction::Update, u"Half way", 50);
  EXPECT_EQ(blocks(), 16);
  EXPECT_TRUE(screen.Shows(u"50%") && screen.Shows(u"Half way") && screen.Shows(u" Esc stops "));
  // The sixty letters of the first text were wider than the new one, so any left over would show
  // that the old text was not wiped.
  EXPECT_FALSE(screen.Shows(u"xx"));

  // Queued beforehand, because the update only picks up a key that is already waiting and passes
  // it on in `key`.
  sandbox::QueueKey(SCAN_ESC);
  progress(ProgressAction::Update, nullptr, 250);
  EXPECT_EQ(blocks(), 43);
  EXPECT_EQ(key.ScanCode, SCAN_ESC);
  progress(ProgressAction::Close, nullptr, 0);
  EXPECT_EQ(progress(ProgressAction::Update, nullptr, 0), EFI_UNSUPPORTED);
}

TEST_F(Dialogs, ALongMenuScrollsWrapsAndRestoresTheScreen) {
  for (int number = 1; number <= 30; ++number)
    items.push_back(Item(uefi::Format(u"Item %02d", number)));
  OpenMenu();
  // The menu has room for 13 items, and the arrow shows that more follow.
  EXPECT_TRUE(screen.Shows(u"Item 13") && screen.Shows(u"▼") && screen.Shows(u"Some help"));
  EXPECT_FALSE(screen.Shows(u"Item 14"));
  // Thirteen steps lead from index 0 to index 13, which is "Item 14". The list scrolls by one for
  // it, so that "Item 01" leaves at the top.
  for (int step = 0; step < 13; ++step) Press(SCAN_DOWN);
  EXPECT_EQ(AttributeOf(u"Item 14"), kWhiteOnBlack);
  EXPECT_TRUE(screen.Shows(u"Item 02") && !screen.Shows(u"Item 01"));
  EXPECT_EQ(Finish({SCAN_ESC}), EFI_ABORTED);
  EXPECT_FALSE(screen.Shows(u"Item"));

  selection = 0;
  OpenMenu();
  // Up from the first item wraps round to the last, index 29 of 30.
  EXPECT_EQ(Finish({SCAN_UP, u'\r'}), EFI_SUCCESS);
  EXPECT_EQ(selection, 29);
}

TEST_F(Dialogs, AMenuStepsOverWhatCannotBeChosenAndAnswersInTheCallersOrder) {
  // The answers below are places in this list, counted with the items that are not shown or cannot
  // be chosen: "First" is 1 and "Last" is 4.
  items = {Item(u"Secret", MenuItemKind::Hidden, u's'),
           Item(u"First"),
           {},
           Item(u"Off", MenuItemKind::Disabled, u'o'),
           Item(u"Last"),
           Item(u"Quit", MenuItemKind::ExitKey, u'q'),
           Item(u"")};
  items.back().string_id = PostMenuItem::kHiddenId;
  // Gives -1 for any status but success, which keeps a menu that was left apart from one that
  // answered 0.
  const auto run = [&](std::initializer_list<Key> keys) {
    selection = 0;
    OpenMenu();
    EXPECT_FALSE(screen.Shows(u"Secret") || screen.Shows(u"Quit") || screen.Shows(u"English"));
    return Finish(keys) == EFI_SUCCESS ? selection : -1;
  };
  // One step down from "First" passes over the empty and the disabled item and lands on 4.
  EXPECT_EQ(run({SCAN_DOWN, u'\r'}), 4);
  // The Escape does not leave the menu, so the disabled item's key must have put something in
  // front that takes it. The two steps down then go to "Last" and round to "First".
  EXPECT_EQ(run({u'o', SCAN_ESC, SCAN_DOWN, SCAN_DOWN, u'\r'}), 1);
  // A hidden item can still be chosen by its hot key, while an exit key ends the menu without a
  // choice.
  EXPECT_EQ(run({u's'}), 0);
  EXPECT_EQ(run({u'q'}), -1);
}

TEST_F(Dialogs, AMenusSeparatorLineIsNotChosenByAHotKey) {
  items = {Item(u"First"), Item(u"", MenuItemKind::Normal, u'x'), Item(u"Last")};
  items[1].string_id = PostMenuItem::kSeparatorId;
  OpenMenu();
  EXPECT_TRUE(screen.Shows(u"─────"));
  // Had the line's hot key chosen it, the status would be success, and the Escape would come too
  // late to change that.
  EXPECT_EQ(Finish({u'x', SCAN_ESC}), EFI_ABORTED);
}

TEST_F(Dialogs, AMenuWithNothingToChooseCanStillBeLeft) {
  items = {Item(u"Off", MenuItemKind::Disabled), {}};
  OpenMenu();
  // With no item to land on, the arrow keys must give up their search and not run for ever, and
  // Enter must choose nothing.
  EXPECT_EQ(Finish({SCAN_DOWN, SCAN_UP, u'\r', SCAN_ESC}), EFI_ABORTED);
  items = {Item(u"Secret", MenuItemKind::Hidden)};
  OpenMenu();
  // No keys are needed here: a menu without a single visible item is refused at once.
  EXPECT_EQ(Finish({}), EFI_UNSUPPORTED);
}

TEST_F(Dialogs, AnItemsCallbackKeepsTheMenuOpenAndMayChangeIt) {
  items = {Item(u"Once"), Item(u"Done")};
  // The callback gets this context as its first argument and uses it to find the item. The address
  // stays good because the vector does not grow until the test ends.
  items[0].context = reinterpret_cast<uint64_t>(&items[0]);
  // Static, because a lambda that serves as a plain function pointer cannot capture a local
  // variable.
  static size_t open_in_callback;
  items[0].callback = [](uint64_t item, void*, uint16_t*) {
    reinterpret_cast<PostMenuItem*>(item)->kind = MenuItemKind::Disabled;
    open_in_callback = OpenMenuCount();
  };
  OpenMenu();
  // Enter runs the callback, which disables the very item that is highlighted. The menu stays open
  // and moves on to "Done", so the next Enter answers 1.
  Press(u'\r');
  EXPECT_EQ(AttributeOf(u"Once"), 0x17);
  EXPECT_EQ(open_in_callback, 1u);
  EXPECT_EQ(Finish({u'\r'}), EFI_SUCCESS);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(OpenMenuCount(), 0u);
}

TEST_F(Dialogs, EachBoxWritesItsTextsIntoStringsOfItsOwnAndReadsThemBack) {
  // A box makes its two strings once, and then writes over them.
  const uint16_t before = AddString(u"probe");
  // If the probe got identifier 7, the first box makes 8 for its title and 9 for its text. The
  // second box reuses both, so 9 reads "second" and the next new string gets 10.
  for (const char16_t* text : {u"first", u"second"}) {
    Open([&] { return ShowPostMessageBox(u"Title", text, MessageBoxType::Ok, &answer); });
    EXPECT_TRUE(screen.Shows(text));
    Finish({SCAN_ESC});
  }
  EXPECT_EQ(engine::OwnText(before + 2), u"second");
  EXPECT_EQ(AddString(u"probe"), before + 3);

  void* box = nullptr;
  ASSERT_EQ(ShowProgressBox(ProgressAction::Open, u"Copying", u"Files", u"", 0, &box, nullptr),
            EFI_SUCCESS);
  EXPECT_EQ(engine::OwnText(str::ProgressBoxTitle), u"Copying");
  EXPECT_EQ(engine::OwnText(str::ProgressBoxText), u"Files");
  // However long the work, its texts take no more room in the package.
  const uint16_t probe = AddString(u"probe");
  for (const char16_t* text : {u"Disk", u"Tape", u"Card"}) {
    ShowProgressBox(ProgressAction::Update, nullptr, text, nullptr, 10, &box, nullptr);
    EXPECT_TRUE(screen.Shows(text));
  }
  EXPECT_EQ(engine::OwnText(str::ProgressBoxText), u"Card");
  // The probe's neighbour is still free, so the three updates have added no string.
  EXPECT_EQ(AddString(u"probe"), probe + 1);
  ShowProgressBox(ProgressAction::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
}

TEST_F(Dialogs, EditFieldsFilterMaskAndLimitWhatIsTyped) {
  // Each buffer is one longer than its field's limit, to hold the terminating zero.
  char16_t pin[5] = u"1", word[4] = u"", even[9] = u"";
  PostEditField fields[] = {{AddString(u"PIN"), 4, EditFilter::Digits, false, pin},
                            {AddString(u"Word"), 3, EditFilter::None, true, word},
                            {AddString(u"Even"), 8, EditFilter::Validator, false, even}};
  Open([&] {
    return EditFields(fields, [](uint16_t field, char16_t character, const char16_t*) {
      // The validator is asked for the third field, the one with that filter, and lets through
      // characters with an even code: '2' and '4', but not '1' and '3'.
      return field == 2 && character % 2 == 0;
    });
  });
  // PIN starts as "1", refuses 'a', grows to "1#56" and ends as "1#57" after the backspace. Tab
  // moves on to Word, which refuses 'é' and is full before 'z'. Enter moves on to Even, where
  // "1234" leaves "24".
  sandbox::Type(u"a#56\b7\tx#éyz\r1234");
  // '#' maps to no action, and so no filter judges it.
  EXPECT_TRUE(screen.Shows(u"PIN  [1#57]") && screen.Shows(u"Word  [***]"));
  EXPECT_EQ(Finish({u'\r'}), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(pin) + u"," + word + u"," + even, u"1#57,x#y,24");

  Open([&] { return EditFields(fields); });
  // Enter on the first field only moves on, so Escape gives up the whole box. The PIN was "1#59"
  // on screen by then, but the caller's buffer must still hold "1#57".
  EXPECT_EQ(Finish({u'\b', u'9', u'\r', SCAN_ESC}), EFI_ABORTED);
  EXPECT_EQ(std::u16string(pin), u"1#57");
  EXPECT_FALSE(screen.Shows(u"PIN"));
}

TuiInputEvent KeyEvent(char16_t character, uint16_t scan = 0) {
  return {.kind = TuiInputEvent::Kind::Key, .key = {.ScanCode = scan, .UnicodeChar = character}};
}

void Type(TuiPopupEdit& edit, std::u16string_view text) {
  for (const char16_t character : text) edit.HandleAction(KeyEvent(character));
}

TEST_F(Dialogs, AnEditGivesBackOnEscapeWhatItHadBeforeItsFirstChange) {
  struct Owner {
    std::vector<std::u16string> calls;
  } owner;
  TuiEditResult result;
  TuiPopupEdit edit(u"Name", u"old", 8);
  const uefi::Bytes string_op = {0x1C, 16, 0, 0, 0, 0, 1, 0, 1, 0, 0x10, 0, 0, 0, 8, 0};
  const auto ifr = std::make_shared<const uefi::Bytes>(string_op);
  engine::ControlInfo record;
  // A variable number that the edit must copy into its result, so that the owner knows which
  // question was answered.
  record.variable = 5;
  record.ifr = ifr;
  // The opcode is read out of the bytes that `ifr` holds, and the record shares their ownership to
  // keep them there.
  record.opcode = uefi::ifr::Opcode::First(*ifr);
  ASSERT_EQ(edit.Initialize(record), EFI_SUCCESS);
  // The owner hears of an edit's end and not of single characters. Null data means that the edit
  // was given up.
  edit.SetCallback(
      [](void* owner, TuiObject&, void* data) {
        auto* answer = static_cast<TuiEditResult*>(data);
        static_cast<Owner*>(owner)->calls.push_back(answer ? answer->text : u"(null)");
      },
      &owner, &result);

  // The text becomes "oldxy", and Escape takes both letters back at once. Then "z" and Enter
  // settle "oldz", which is what the later Escape must return to, and not "old".
  Type(edit, u"xy");
  edit.HandleAction(KeyEvent(0, SCAN_ESC));
  EXPECT_EQ(edit.text(), u"old");
  Type(edit, u"z\r");
  EXPECT_EQ(result.variable, 5u);
  // After Enter the next change starts a new edit, which Escape takes back alone.
  edit.HandleAction(KeyEvent(u'\b'));
  edit.HandleAction(KeyEvent(0, SCAN_ESC));
  EXPECT_EQ(edit.text(), u"oldz");
  EXPECT_THAT(owner.calls, testing::ElementsAre(u"(null)", u"oldz", u"(null)"));
}

TEST_F(Dialogs, AnEditsTextWrapsOverItsRows) {
  TuiPopupEdit edit(u"", u"abcdefghij", 10);
  edit.SetPosition(10, 5);
  edit.SetDimensions(6, 2);
  edit.Draw();
  FlushScreenBuffer();
  // Of the width of 6, five cells a row hold text, starting one to the right of the edit's column.
  // Ten letters thus fill both rows exactly.
  EXPECT_EQ(screen.Line(5).substr(11, 5), u"abcde");
  EXPECT_EQ(screen.Line(6).substr(11, 5), u"fghij");
}

TEST_F(Dialogs, AnEditsTypeDecidesWhetherItsTextIsShown) {
  TuiPopupEdit edit(u"", u"ab", 8);
  edit.SetPosition(10, 5);
  edit.SetDimensions(9, 1);
  edit.SetType(EditType::Masked);
  // Masked, the edit takes 'c' and refuses 'é'. The fourth cell read below is blank, so no star
  // stands for the refused letter. As plain text it accepts the same letter.
  Type(edit, u"cé");
  edit.Draw();
  FlushScreenBuffer();
  EXPECT_EQ(edit.text(), u"abc");
  EXPECT_EQ(screen.Line(5).substr(11, 4), u"*** ");

  edit.SetType(EditType::Plain);
  Type(edit, u"é");
  edit.Draw();
  FlushScreenBuffer();
  EXPECT_EQ(screen.Line(5).substr(11, 4), u"abcé");
}

TEST_F(Dialogs, AListBoxTellsItsOwnerWhatWasChosen) {
  TuiListBox list;
  list.SetItems(u"Pick", u"",
                {{u"One", {0, u'1', 0}, MenuItemKind::Normal, false},
                 {u"Two", {0, u'2', 0}, MenuItemKind::Normal, false}});
  static std::vector<int> heard;
  // The vector is static for the sake of the callback, which captures nothing, and so outlives the
  // test. Clearing it keeps a repeated run from seeing the last one's entries.
  heard.clear();
  list.SetCallback(
      [](void*, TuiObject&, void* data) {
        heard.push_back(data ? *static_cast<const uint16_t*>(data) : -1);
      },
      nullptr, nullptr);
  // Down only moves the highlight and is not reported. Enter then reports 1, the hot key '1'
  // reports item 0 without moving there first, and Escape reports null, noted as -1.
  for (const TuiInputEvent& event :
       {KeyEvent(0, SCAN_DOWN), KeyEvent(u'\r'), KeyEvent(u'1'), KeyEvent(0, SCAN_ESC)}) {
    list.HandleAction(event);
  }
  EXPECT_THAT(heard, testing::ElementsAre(1, 0, -1));
}

TEST_F(Dialogs, AListBoxCapsItsItemsToTheScreenAndCutsALongTitle) {
  const struct {
    size_t item, title, help;
    size_t width;
  } cases[] = {
      {100, 1, 0, 74 + 4},
      // The title is cut to 71 cells and the window, 82 wide, narrowed to fit when drawn.
      {1, 90, 0, 80 - 10},
      {1, 1, 78, 80 - 10},
  };
  for (const auto& row : cases) {
    TuiListBox list;
    list.SetItems(std::u16string(row.title, u't'), std::u16string(row.help, u'h'),
                  {{std::u16string(row.item, u'i'), {}, MenuItemKind::Normal, false}});
    // The width is read after drawing, because that is when a window too wide for the screen is
    // narrowed.
    list.Draw();
    EXPECT_EQ(list.width(), row.width) << row.item << " " << row.title << " " << row.help;
  }
}

TEST_F(Dialogs, ABoxedListHasItsTitleAndHelpBoxesInsideOneFrame) {
  TuiListBox list;
  list.SetItems(u"Pick", u"Some help", {{u"One", {}, MenuItemKind::Normal, false}});
  list.Draw();
  FlushScreenBuffer();
  const size_t left = list.column(), right = list.column() + list.width() - 1;
  // Takes three cells of a row: the left edge, the one beside it and the right edge. The beside
  // cell tells a horizontal line from a row of text.
  const auto frame_at = [&](size_t row) {
    return std::u16string{screen.At(left, row).character, screen.At(left + 1, row).character,
                          screen.At(right, row).character};
  };
  // The list's own row and height leave out the title and the help. The title's one row lies
  // between the frame's top, two above the list, and the dividing line, and the help's lies
  // likewise below.
  EXPECT_EQ(frame_at(list.row() - 2), u"┌─┐");
  EXPECT_EQ(frame_at(list.row()), u"│─│");
  EXPECT_EQ(frame_at(list.row() + list.height() - 1), u"│─│");
  EXPECT_EQ(frame_at(list.row() + list.height() + 1), u"└─┘");
}

TEST_F(Dialogs, EditFieldsThatCannotBeShownAreRefused) {
  char16_t text[101] = u"too long";
  PostEditField field = {AddString(u"Name"), 3, EditFilter::None, false, text};
  // The text already in the buffer has 8 characters, more than the limit of 3.
  EXPECT_EQ(EditFields({&field, 1}), EFI_INVALID_PARAMETER);
  // The text now fits its limit, and the buffer of 101 has room for it, but a field of 100
  // characters is more than the box can show.
  field.max_length = 100;
  EXPECT_EQ(EditFields({&field, 1}), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace tui
