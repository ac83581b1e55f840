/*
 * Edit boxes and the date and time pickers are worked with keys, clicks and focus changes, and the
 * tests then compare the shown text with the reported values. The edit box fixture keeps a
 * neighbour to take the focus and records error texts through a page service hook. The picker
 * fixture opens its popup with Enter and reaches the popup's parts by index. The range arithmetic
 * below the edit boxes is also tested alone, without a control.
 */
#include "engine/front_end.h"
#include "gui/widgets/controls/entry/date_time_controls.h"
#include "gui/widgets/controls/page_services.h"
#include "strings/driver.h"
#include "tests/gui/widgets/controls/control_fixture.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;
using testing::IsEmpty;
using Code = ControlEventCode;
using enum WidgetStyleCode;

constexpr NumberDisplay kUnsigned = NumberDisplay::UnsignedDecimal;
// Ranges hold their ends as uint64_t, so a negative end is passed wrapped: -30 becomes 2^64 - 30.
constexpr uint64_t Signed(int64_t number) { return static_cast<uint64_t>(number); }

class EditBox : public ControlFixture {
 protected:
  // The members are set before this body runs, so the hook can use both controls. It moves the
  // focus away and back while the refused text is still being handled, and that must not raise a
  // second error for the same entry.
  EditBox() {
    page_services.show_error = [this](uint16_t, uint16_t text) {
      errors_.push_back(text);
      // As a message box does.
      Focus(neighbour_);
      Focus(box_);
    };
  }

  const std::u16string& Shown() const { return box_->GetCaption().GetText(); }

  CEditBox* const box_ =
      AddFocused<CEditBox>({Include(look::kEditBox), {Property::AutoCommit, true}});
  CControl* const neighbour_ = AddItem(page_);
  std::vector<uint16_t> errors_;
};

// With a minimum of 100 and a step of 300, 1050 snaps to 100 + 3 * 300 = 1000. The keys '+' and
// '-' commit at once, which gives 1300, 1000 and 700. The refused 99999 reports nothing, and the
// box goes back to the last committed number.
TEST_F(EditBox, SnapsDownToAStepAndRefusesWhatIsOutOfRange) {
  WithRange(box_, Uint16, {100, 5000, 300, kUnsigned}, 400);
  Type(u"1050\r");
  EXPECT_EQ(Shown(), u"1000");
  Type(u"99999\r");
  EXPECT_THAT(errors_, ElementsAre(str::InvalidInputRange));
  EXPECT_EQ(Shown(), u"1000");
  Type(u"+--");
  EXPECT_THAT(TakeNumbers(), ElementsAre(1000, 1300, 1000, 700));
}

// The minimum is a huge number when read as unsigned, so an unsigned comparison would refuse the
// 5.
TEST_F(EditBox, TakesAShortNumberInARangeAroundZero) {
  WithRange(box_, Int8, {Signed(-30), 30, 10}, -30);
  EXPECT_EQ(Shown(), u"-30");
  Type(u"+");
  WithRange(box_, Int8, {Signed(-30), 30, 1}, 0);
  Type(u"5\r");
  EXPECT_THAT(TakeNumbers(), ElementsAre(-20, 5));
}

// Cut to eight bits, 300 would become 44 and pass the range check. For the 64-bit type the range
// covers every value, so the overflow has to be noticed while the digits are read.
TEST_F(EditBox, RefusesANumberThatOverflowsItsType) {
  WithRange(box_, Uint8, {0, 255, 1, kUnsigned}, 7);
  Type(u"300\r");
  WithRange(box_, Uint64, {0, UINT64_MAX, 1, kUnsigned}, 7);
  Type(u"99999999999999999999\r");
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_THAT(TakeNumbers(), IsEmpty());
}

TEST_F(EditBox, TakesOnlyHexadecimalDigitsAndCommitsOnLeaving) {
  WithRange(box_, Uint16, {0, 0xFFFF, 0, NumberDisplay::Hexadecimal}, 1);
  // The letters g and Z and the dot are ignored, and 1 is dropped as a fifth digit after A7FE. The
  // backspace then removes the E, and 0 completes A7F0.
  Type(u"agZ7.fe1\b0");
  EXPECT_EQ(Shown(), u"A7F0");
  // A click on the empty page commits but leaves the box taking keys. The next digit starts a new
  // entry, so b gives 0xB and is not appended to A7F0.
  Click({900, 700});
  Type(u"b");
  Focus(neighbour_);
  EXPECT_THAT(TakeNumbers(), ElementsAre(0xA7F0, 0xB));
}

TEST(NumberRange, StepsNeverPassAnEndOrWrap) {
  constexpr auto kUp = StepDirection::Up, kDown = StepDirection::Down;
  // A step that does not fit whole leaves the number alone: 3 - 5 would fall below 0, so 3 stays
  // and is not pulled to the end.
  EXPECT_EQ(StepValue(Uint8, {0, 255, 5}, 3, kDown), 3u);
  // Adding 5 here would wrap to 0, so the room up to the end must be checked before the addition.
  EXPECT_EQ(StepValue(Uint64, {0, UINT64_MAX, 5}, UINT64_MAX - 4, kUp), UINT64_MAX - 4);
  EXPECT_EQ(StepValue(Int64, {Signed(INT64_MIN), INT64_MAX, 5}, Signed(-2), kUp), 3u);
  // Steps count from the minimum: -1 lies 29 above -30, four whole steps of 7 make 28, and -30 +
  // 28 = -2.
  EXPECT_EQ(SnapToStep({Signed(-30), 30, 7}, Signed(-1)), Signed(-2));
}

// One character is below the minimum of 2, so the old text returns without an error. The longer
// text stops at five characters, with the space and the dot counted.
TEST_F(EditBox, KeepsAStringWithinItsLengths) {
  WithLengths(box_, Text, {2, 5}, u"old");
  Type(u"x\r");
  EXPECT_EQ(Shown(), u"old");
  Type(u"a b.cdef\r");
  EXPECT_THAT(TakeValues(), ElementsAre(WidgetValue::FromText(u"a b.c")));
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(EditBox, TellsOtherDriversWhichStepKeyCommittedAString) {
  WithLengths(box_, Text, {0, 8}, u"1.200");
  std::vector<uint64_t> words;
  // The word is read while the callback runs. '+' gives 1, '-' gives 2, and Enter gives 0 rather
  // than the word of the key before it.
  box_->SetActionCallback([&](ActionData*, ControlEvent& event) {
    if (event.code == Code::Activate) words.push_back(engine::front_end::GetUiEventWord());
  });
  Type(u"+-\r");
  EXPECT_THAT(words, ElementsAre(1, 2, 0));
}

TEST_F(EditBox, ShowsAPasswordOnlyAsStarsAndReportsItsKeys) {
  // With a maximum length of 0 not even stars appear for the stored text.
  WithLengths(box_, Password, {0, 0}, u"secret");
  EXPECT_EQ(Shown(), u"");

  WithLengths(box_, Password, {0, 8}, u"");
  std::u16string keys, committed;
  box_->SetActionCallback([&](ActionData*, ControlEvent& event) {
    if (event.code == Code::Activate) committed = event.value.Text();
    if (event.code != Code::Key) return;
    keys += event.character;
    // Clearing the character in the report keeps it out of the password, though the key itself has
    // been reported.
    if (event.character == u'!') event.character = 0;
  });
  page_services.wants_password_text = [](const ActionData*) { return true; };
  // '+' is an ordinary character here. The '!' is swallowed and the x is deleted again, which
  // leaves pw+ and three stars.
  Type(u"pw+!x\b");
  EXPECT_EQ(Shown(), u"***");
  EXPECT_EQ(keys, u"pw+!x\b");
  EXPECT_EQ(After(u'\r'), neighbour_);
  EXPECT_EQ(committed, u"pw+");
}

class Picker : public ControlFixture {
 protected:
  template <typename T>
  T* AddOpen(WidgetStyleCode style, const EFI_TIME& time) {
    // The value is set before Enter opens the popup, so the fields start from it.
    T* picker =
        WithValue(AddFocused<T>({Include(look::kPicker)}), style, WidgetValue::FromTime(time));
    Press(u'\r');
    return picker;
  }
  /// The picker's parts: three up buttons, three fields, three down buttons, Set and Cancel.
  static CView* Part(const CControl* picker, size_t index) {
    // Indices 0 to 2 are the up buttons, 3 to 5 the fields, 6 to 8 the down buttons, 9 is Set and
    // 10 is Cancel. The popup is looked up as the last child of the host view.
    return picker->GetHostView()->GetLastChild()->GetChildren()[index].get();
  }
};

// The fields run day, month, year, starting on the day, while the caption puts the month first.
// Right leads from the day to the month, and Left goes round to the year. Days wrap at the length
// of the month, so 2100 has 28 days in February and 2000 has 29. Changing the month does not clamp
// the day, which is why 02/31 appears. Years wrap from 1990 down to 2100, but month 13 and year
// 1985 lie outside their ranges and just move by one.
TEST_F(Picker, StepsEachFieldAroundItsEnds) {
  const struct {
    EFI_TIME from;
    std::vector<uint16_t> keys;
    const char16_t* to;
  } kCases[] = {
      {{2024, 2, 28}, {SCAN_UP}, u"02/29/2024"},
      {{2023, 2, 28}, {SCAN_UP}, u"02/01/2023"},
      {{2100, 2, 1}, {SCAN_DOWN}, u"02/28/2100"},
      {{2000, 2, 1}, {SCAN_DOWN}, u"02/29/2000"},
      {{2024, 12, 31}, {SCAN_RIGHT, SCAN_UP, SCAN_UP}, u"02/31/2024"},
      {{1990, 1, 1}, {SCAN_LEFT, SCAN_DOWN}, u"01/01/2100"},
      {{2024, 13, 1}, {SCAN_RIGHT, SCAN_UP}, u"14/01/2024"},
      {{2024, 4, 31}, {SCAN_UP}, u"04/01/2024"},
      {{1985, 1, 1}, {SCAN_LEFT, SCAN_UP}, u"01/01/1986"},
  };
  for (const auto& [from, keys, to] : kCases) {
    auto* date = AddOpen<CDateControl>(Date, from);
    for (const uint16_t key : keys) Press(key);
    EXPECT_EQ(After(u'\r'), date);
    EXPECT_THAT(Texts(date->GetView()), ElementsAre(to));
    // The value must be reported before the refresh resumes.
    EXPECT_THAT(TakeEventCodes(),
                ElementsAre(Code::PauseRefresh, Code::Activate, Code::ResumeRefresh));
    date->GetView()->RemoveFromParent();
  }
}

TEST_F(Picker, ATimeOutsideItsRangeStepsByOne) {
  auto* time = AddOpen<CTimeControl>(Time, {2024, 1, 1, 25, 70, 30});
  Press(SCAN_UP);
  Press(SCAN_RIGHT);
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_THAT(Texts(time->GetView()), ElementsAre(u"26:69:30"));
}

TEST_F(Picker, IsWorkedWithItsButtons) {
  auto* time = AddOpen<CTimeControl>(Time, {2024, 1, 1, 23, 0, 30});
  // Up on the hour turns 23 into 0 and down on the minute turns 0 into 59. Neither carries into
  // another field or the date; part 9 then sets the result.
  for (const size_t part : {0, 7, 9}) Click(Part(time, part));
  EXPECT_THAT(TakeValues(), ElementsAre(WidgetValue::FromTime({2024, 1, 1, 0, 59, 30})));
  EXPECT_FALSE(time->IsOpen());
}

TEST_F(Picker, IsWorkedWithTheKeysAloneUpToSetAndCancel) {
  auto* date = AddOpen<CDateControl>(Date, {2024, 5, 6});
  CControl* after = AddItem(page_);
  const CControl* set = ControlOf(Part(date, 9));
  const CControl* cancel = ControlOf(Part(date, 10));
  Press(SCAN_UP);
  Press(u'\t');
  Press(SCAN_UP);
  Press(u'\t');
  EXPECT_EQ(After(u'\t'), set);
  EXPECT_FALSE(Part(date, 5)->GetGlow()) << "only one part looks focused";
  SaveScreenshot("picker_set_focused");
  // With two buttons, each of the four arrow keys has to lead to the other one.
  for (const uint16_t key : {SCAN_RIGHT, SCAN_UP, SCAN_DOWN, SCAN_LEFT}) {
    const CControl* other = Focused() == set ? cancel : set;
    EXPECT_EQ(After(key), other);
  }
  EXPECT_EQ(After(u'\r'), date);
  EXPECT_THAT(TakeValues(), ElementsAre(WidgetValue::FromTime({2024, 6, 7})));

  Press(u'\r');
  // Four tabs pass month, year and Set and stop on Cancel. Cancelling still sends an Activate
  // report, but the caption keeps the date set before.
  for (int i = 0; i < 4; ++i) Press(u'\t');
  EXPECT_EQ(After(u'\r'), date);
  EXPECT_THAT(TakeEventCodes(),
              ElementsAre(Code::PauseRefresh, Code::Activate, Code::ResumeRefresh));
  EXPECT_THAT(Texts(date->GetView()), ElementsAre(u"06/07/2024"));

  Press(u'\r');
  // The fifth tab leaves the popup for the next control on the page, which closes it.
  for (int i = 0; i < 5; ++i) Press(u'\t');
  Settle();
  EXPECT_EQ(Focused(), after);
  EXPECT_FALSE(date->IsOpen());
}

TEST_F(Picker, ClosesWithoutWritingInEveryOtherWay) {
  auto* time = AddOpen<CTimeControl>(Time, {2024, 1, 1, 7, 5, 30});
  CControl* other = AddItem(page_);
  // Moving the focus away has to stay last, because Enter reopens the picker only while the picker
  // has the focus.
  const std::function<void()> kWays[] = {[] { Press(SCAN_ESC); },
                                         [&] {
                                           Click({900, 700});
                                         },
                                         [&] { Click(Part(time, 10)); }, [&] { Focus(other); }};
  for (const auto& leave : kWays) {
    if (!time->IsOpen()) Press(u'\r');
    Press(SCAN_UP);
    leave();
    Settle();
    EXPECT_THAT(Texts(time->GetView()), ElementsAre(u"07:05:30"));
    EXPECT_EQ(events_.back().code, Code::ResumeRefresh);
    // Leaving without Set may report Activate, but with an empty value, so there is nothing to
    // write.
    for (const WidgetValue& value : TakeValues()) EXPECT_FALSE(value.HasValue());
  }
}

}  // namespace
}  // namespace test
