/*
 * Drop-downs, list boxes and a multi-line label are opened, scrolled and chosen from, and the
 * tests compare the rows in sight, the captions and the reported indices. A drop-down owns a list
 * box as its popup, so the tests of the drop-down reach into the popup's rows while the list box
 * tests use one standing on the page. Options may start with a text marker that sets colour and
 * length, and several tests follow how it is decoded. Two globals matter as well:
 * TransitionIdleFlag, which is false while a popup is open, and ModalChoice, which takes the
 * choice while a dialog runs.
 */
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/lists/drop_down.h"
#include "gui/widgets/controls/lists/modal_choice.h"
#include "gui/widgets/controls/lists/multi_line_label.h"
#include "tests/gui/widgets/controls/control_fixture.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;
using testing::IsEmpty;

class DropDown : public ControlFixture {
 protected:
  /// The indices of the rows that lie wholly inside the popup.
  std::vector<int> RowsInSight() const {
    // Scrolling takes time, so the rows are compared after it has ended.
    RunFor(kScrollMs);
    std::vector<int> indices;
    for (int index = 0; const CListRow* row : list_.GetRows()) {
      if (list_.GetView()->GetRect().Contains(row->GetView()->GetRect())) indices.push_back(index);
      ++index;
    }
    return indices;
  }
  const std::u16string& Caption() const { return box_->GetCaption().GetText(); }
  Color CaptionColour() const { return box_->GetCaption().GetView()->GetTextColour(); }

  CDropDown* const box_ =
      WithOptions(AddFocused<CDropDown>({Include(look::kDropDown)}), NumberedOptions(25));
  // Bound after box_ is set, and usable before the popup is first opened.
  CListBox& list_ = box_->GetPopup();
};

TEST_F(DropDown, ShowsTenRowsAndPagesThroughThem) {
  Press(u'\r');
  EXPECT_FALSE(TransitionIdleFlag);
  EXPECT_THAT(RowsInSight(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  // Paging moves the highlight to the far end of the next page: from row 0 it lands on 19, the
  // last of rows 10 to 19.
  Press(SCAN_PAGE_DOWN);
  EXPECT_EQ(list_.GetHighlightedIndex(), 19);
  EXPECT_EQ(RowsInSight().back(), 19);
  Press(SCAN_END);
  // Down on the last row stays there and does not go round to the top.
  Press(SCAN_DOWN);
  EXPECT_EQ(RowsInSight().back(), 24);
  // The last page shows rows 15 to 24, so a page up begins at 5. One notch of the wheel then moves
  // the highlight to 6, which Enter reports.
  Press(SCAN_PAGE_UP);
  EXPECT_EQ(RowsInSight().front(), 5);
  TurnWheel(-1);
  Press(u'\r');
  EXPECT_THAT(TakeNumbers(), ElementsAre(6));
  EXPECT_FALSE(box_->IsOpen());
  EXPECT_TRUE(TransitionIdleFlag);
}

TEST_F(DropDown, OpensOnItsValueAndIsWorkedWithThePointer) {
  // A value set from outside is not reported, so the list further down holds just the clicked 15.
  box_->SetValueText(WidgetValue::FromNumber(20));
  Click(box_->GetView());
  EXPECT_THAT(RowsInSight(), testing::Contains(20));
  PointAt(CenterOf(list_.GetRows()[15]->GetView()));
  SaveScreenshot("drop_down");
  Click(list_.GetRows()[15]->GetView());
  EXPECT_THAT(TakeNumbers(), ElementsAre(15));

  const Point arrow = Inside(box_, 184, 16);
  // The arrow, the caption and the empty page each close an open popup, and none of them reports a
  // value.
  for (const Point closer : {arrow, CenterOf(box_->GetView()), Point{900, 700}}) {
    Click(arrow);
    EXPECT_TRUE(box_->IsOpen());
    Click(closer);
    EXPECT_FALSE(box_->IsOpen());
  }
  EXPECT_THAT(TakeNumbers(), IsEmpty());
}

TEST_F(DropDown, ForgetsAnAbandonedHighlight) {
  for (const uint16_t closer : {SCAN_ESC, SCAN_LEFT}) {
    box_->SetValueText(WidgetValue::FromNumber(24));
    Press(u'\r');
    Press(SCAN_PAGE_UP);
    Press(closer);
    // Steps start from the value 24, not from the row that paging had reached. They go round the
    // ends of the list: '+' gives 0, then '-' gives 24 and 23.
    Type(u"+--");
    EXPECT_FALSE(box_->IsOpen());
    EXPECT_THAT(TakeNumbers(), ElementsAre(0, 24, 23));
  }
}

TEST_F(DropDown, OpensUpwardsAtTheBottomOfItsPage) {
  auto* row =
      Add<CPanel>(page_, {{Property::Y, 720}, {Property::Width, 400}, {Property::Height, 40}});
  auto* low = WithOptions(Add<CDropDown>(row, {Include(look::kDropDown), {Property::Width, 200}}),
                          NumberedOptions(25));
  low->Open();
  // The popup ends 2 pixels above the box instead of running off the bottom of the page.
  EXPECT_EQ(low->GetPopup().GetView()->GetRect().bottom, low->GetView()->GetAbsY() - 2);
  // The popup is still open here, so its removal along with the row has to set the flag again.
  row->GetView()->RemoveFromParent();
  EXPECT_TRUE(TransitionIdleFlag) << "a destroyed popup must not stop the refresh for good";
}

TEST_F(DropDown, CoversTheLaterRowsOfAListWithoutReorderingThem) {
  auto* list = Add<CVerticalListContainer>(
      page_, {{Property::X, 400}, {Property::Width, 300}, {Property::Height, 400}});
  std::vector<CDropDown*> boxes;
  // Twelve rows of 40 need 480 pixels in a list of 400, so a popup near the bottom has to find its
  // place within the list.
  for (int i = 0; i < 12; ++i) {
    auto* row = Add<CPanel>(list, {{Property::Width, 280}, {Property::Height, 40}});
    auto* box = Add<CDropDown>(
        row, {Include(look::kDropDown), {Property::Width, 200}, {Property::Focusable, true}});
    boxes.push_back(WithOptions(box, NumberedOptions(25)));
  }
  for (const size_t index : {1, 8}) {
    Listen(boxes[index]);
    Click(boxes[index]->GetView());
    const CListBox& popup = boxes[index]->GetPopup();
    EXPECT_TRUE(list->GetView()->GetRect().Contains(popup.GetView()->GetRect()));
    // The popup lies over later rows, and the click must reach it and not the box beneath.
    Click(popup.GetRows()[4]->GetView());
    EXPECT_THAT(TakeNumbers(), ElementsAre(4));
    // Down leads to the next box only if opening the popup has not changed the order of the rows.
    EXPECT_EQ(After(SCAN_DOWN), boxes[index + 1]);
  }
}

TEST_F(DropDown, ThatTakeTheFocusLetTheirListTakeItUntilItCloses) {
  for (const bool focusable : {false, true}) {
    auto* box = Add<CDropDown>(page_, {Include(look::kDropDown), {Property::Focusable, focusable}});
    const CView& popup = *WithOptions(box, NumberedOptions(3))->GetPopup().GetView();
    EXPECT_EQ(box->GetView()->IsFocusable(), focusable);
    // The popup takes over the box's setting while it waits to be opened, but after closing it
    // must not be a stop for the focus.
    EXPECT_EQ(popup.IsFocusable(), focusable);
    box->Open();
    box->Close();
    EXPECT_FALSE(popup.IsFocusable());
    box->GetView()->RemoveFromParent();
  }
}

TEST_F(DropDown, IsNoTallerThanTheListAroundIt) {
  auto* list = Add<CVerticalListContainer>(
      page_, {{Property::X, 400}, {Property::Width, 300}, {Property::Height, 300}});
  auto* row = Add<CPanel>(list, {{Property::Width, 280}, {Property::Height, 40}});
  auto* box = WithOptions(
      Add<CDropDown>(
          row, {Include(look::kDropDown), {Property::Width, 200}, {Property::Focusable, true}}),
      std::vector<std::u16string>(12, u"System Boot Manager (P0: QEMU HARDDISK)"), 9);
  Click(box->GetView());
  const CListBox& popup = box->GetPopup();
  // A row counts only when both the list and the popup show it whole, since a popup taller than
  // the list would be cut off.
  const auto in_sight = [&](size_t index) {
    RunFor(kScrollMs);
    const Rect option = popup.GetRows()[index]->GetView()->GetRect();
    return list->GetView()->GetRect().Contains(option) &&
           popup.GetView()->GetRect().Contains(option);
  };
  EXPECT_TRUE(in_sight(9));
  Press(SCAN_HOME);
  EXPECT_TRUE(in_sight(0));
}

TEST_F(DropDown, DropsTheRowsOfALongerListAndTakesMoreThan255) {
  // An index kept in one byte would turn 299 into 43.
  WithOptions(box_, NumberedOptions(300), 299);
  Press(u'\r');
  Press(u'\r');
  EXPECT_THAT(TakeNumbers(), ElementsAre(299));
  WithOptions(box_, NumberedOptions(2));
  Press(u'\r');
  // The rows of the 300 options must be gone, not just hidden, or they would still be among the
  // children.
  EXPECT_EQ(list_.GetContentView()->GetChildren().size(), 2u);
  EXPECT_THAT(RowsInSight(), ElementsAre(0, 1));
}

TEST_F(DropDown, DecodesAColourMarkerEvenAmongThreeOptions) {
  // The marker gives the number of characters to keep, then the text colour and the background
  // colour. Five characters of "Hello, world" leave "Hello".
  WithOptions(box_, {u"Plain", u"[:C_05_FFFF0000_FF000000]Hello, world", u"Last"}, 1);
  EXPECT_EQ(Caption(), u"Hello");
  EXPECT_EQ(CaptionColour(), 0xFFFF0000);
  box_->SetValueText(WidgetValue::FromNumber(0));
  // The marker's colour must not stick to the caption once a plain option is chosen.
  EXPECT_EQ(CaptionColour(), theme::kText);

  Press(u'\r');
  const CListRow& row = *list_.GetRows()[1];
  EXPECT_EQ(row.GetCaption().GetText(), u"Hello");
  EXPECT_EQ(row.GetCaption().GetView()->GetTextColour(), 0xFFFF0000);
  EXPECT_EQ(row.GetView()->GetBackgroundColour(), kBlack);
}

TEST_F(DropDown, DecodesATrailingMarkerAndNeverOffersIt) {
  // With F the marker's text takes over the caption although option 1 is chosen: four characters
  // of it, in its own colour and without the outline. With N, further down, the chosen option
  // shows as usual.
  WithOptions(box_, {u"Disabled", u"Enabled", u"[:F_04_R____]Autopilot"}, 1);
  EXPECT_EQ(Caption(), u"Auto");
  EXPECT_EQ(CaptionColour(), 0xFFFF0037);
  EXPECT_FALSE(box_->GetView()->GetOutline());

  WithOptions(box_, {u"Disabled", u"Enabled", u"[:N_04_R____]Auto"}, 1);
  EXPECT_EQ(Caption(), u"Enabled");
  EXPECT_TRUE(box_->GetView()->GetOutline());
  // Just two options can be chosen, so '+' goes from 1 round to 0. Enter then opens the list, and
  // End stops at 1, before the marker.
  Type(u"+\r");
  Press(SCAN_END);
  Press(u'\r');
  EXPECT_THAT(TakeNumbers(), ElementsAre(0, 1));
}

TEST_F(DropDown, ShortensALongCaptionButWrapsItsRow) {
  WithOptions(box_, {u"System Boot Manager (P0: QEMU HARDDISK)", u"Disabled"});
  // The closed box has one line and cuts the text to its width, while the row in the popup grows
  // taller to show it.
  EXPECT_TRUE(Caption().starts_with(u"System Boot") && Caption().ends_with(u"..."));
  EXPECT_LE(box_->GetCaption().GetTextWidth(), box_->GetCaption().GetView()->GetWidth());
  Press(u'\r');
  SaveScreenshot("drop_down_long");
  EXPECT_THAT(RowsInSight(), ElementsAre(0, 1));
  EXPECT_GT(list_.GetRows()[0]->GetView()->GetHeight(), list_.GetRows()[1]->GetView()->GetHeight());
}

TEST_F(DropDown, CopesWithMarkersThatAreCutShort) {
  // A marker that breaks off gives an empty caption, but the bare "[:" is shown as text. A length
  // of FF is more than "Hi" has, so the whole text is kept and nothing past its end is read.
  const std::pair<const char16_t*, const char16_t*> kCases[] = {
      {u"[:C", u""},
      {u"[:C_FF_FFFF0000_FF000000]Hi", u"Hi"},
      {u"[:", u"[:"},
      {u"[:F_FF_R____]", u""}};
  for (const auto& [text, shown] : kCases) {
    WithOptions(box_, {u"A", u"B", text}, 2);
    // Opens and closes the list, so the rows have to cope with the text as well as the caption.
    Type(u"\r\r");
    EXPECT_EQ(Caption(), shown);
  }
}

using ListBox = ControlFixture;

TEST_F(ListBox, ReportsRowsAndCancelsOnlyForClicksOutside) {
  auto* list = WithOptions(
      AddFocused<CListBox>({Include(look::kListBox), {Property::CancelOnOutsideClick, true}}),
      NumberedOptions(4));
  // A click on a row lies inside the list and must not count as an outside click too.
  Click(list->GetRows()[2]->GetView());
  EXPECT_THAT(TakeEventCodes(), ElementsAre(ControlEventCode::Activate));
  // '+' steps from row 0, not from the clicked row 2, and reports 1. Enter then reports the same
  // row again.
  Type(u"+\r");
  EXPECT_THAT(TakeNumbers(), ElementsAre(1, 1));
  Click({900, 700});
  Press(SCAN_ESC);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(ControlEventCode::Cancel, ControlEventCode::Cancel));
}

TEST_F(ListBox, EscLightsTheChosenRowAndKeepsTheHighlightedIndex) {
  auto* list = WithOptions(AddFocused<CListBox>({Include(look::kListBox)}), NumberedOptions(25), 3);
  list->ShowChosenRow();
  // The lit rows are gathered from the rows themselves, because the highlighted index can differ
  // from what is lit.
  const auto lit = [&] {
    std::vector<int> rows;
    for (int index = 0; const CListRow* row : list->GetRows()) {
      if (row->IsFocused()) rows.push_back(index);
      ++index;
    }
    return rows;
  };
  Press(SCAN_DOWN);
  Press(SCAN_DOWN);
  // Esc lights the chosen row 3 again but keeps index 5, so the next Down goes on to 6 and not to
  // 4.
  Press(SCAN_ESC);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(ControlEventCode::Cancel));
  EXPECT_EQ(list->GetHighlightedIndex(), 5);
  EXPECT_THAT(lit(), ElementsAre(3));
  Press(SCAN_DOWN);
  EXPECT_EQ(list->GetHighlightedIndex(), 6);
  EXPECT_THAT(lit(), ElementsAre(6));
}

TEST_F(ListBox, PassesOverDisabledRowsAndNeverReportsThem) {
  auto* list = AddFocused<CListBox>({Include(look::kListBox)});
  OptionList options;
  // Rows 1 and 4 are the enabled ones. The chosen row 0 is disabled, so the highlight starts on 1,
  // and Down passes over 2 and 3.
  for (const bool disabled : {true, false, true, true, false, true})
    options.options.push_back({u"Row", WidgetStyleCode::Text, disabled});
  list->SetFormatCode(WidgetFormatCode::Options);
  list->SetListData(std::move(options));
  WithValue(list, WidgetStyleCode::Option, WidgetValue::FromNumber(0));
  list->ShowChosenRow();
  EXPECT_EQ(list->GetHighlightedIndex(), 1);
  EXPECT_EQ(list->GetRows()[0]->GetState(), ControlState::Disabled);
  Press(SCAN_DOWN);
  EXPECT_EQ(list->GetHighlightedIndex(), 4);
  Press(SCAN_DOWN);
  // End and Home stop at the outermost enabled rows, 4 and 1, and not at the ends of the list.
  Press(SCAN_END);
  EXPECT_EQ(list->GetHighlightedIndex(), 4);
  Press(SCAN_HOME);
  Press(SCAN_UP);
  EXPECT_EQ(list->GetHighlightedIndex(), 1);
  Type(u"+\r");
  // The click on disabled row 2 reports nothing; both reports of 4 come from '+' and Enter.
  Click(list->GetRows()[2]->GetView());
  EXPECT_THAT(TakeNumbers(), ElementsAre(4, 4));
}

TEST_F(ListBox, HandsARowToARunningDialogInsteadOfItsOwner) {
  auto* list = WithOptions(AddFocused<CListBox>({Include(look::kListBox)}), NumberedOptions(4));
  ModalChoice = {.running = true};
  Press(SCAN_DOWN);
  Press(u'\r');
  // Takes the result and resets the global in one go, so no dialog counts as running afterwards.
  const ModalListChoice choice = std::exchange(ModalChoice, {});
  EXPECT_TRUE(choice.made);
  EXPECT_EQ(choice.index, 1);
  EXPECT_THAT(TakeEventCodes(), IsEmpty());

  // '+' and '-' choose the row that they step to, which ends the dialog too.
  ModalChoice = {.running = true};
  // The highlight still stands on row 1 from the first dialog, so '-' leads to row 0.
  Type(u"-");
  const ModalListChoice stepped = std::exchange(ModalChoice, {});
  EXPECT_TRUE(stepped.made);
  EXPECT_EQ(stepped.index, 0);
  EXPECT_THAT(TakeEventCodes(), IsEmpty());

  // With no dialog running the row is reported to the owner again, and ModalChoice stays
  // untouched.
  Click(list->GetRows()[2]->GetView());
  EXPECT_THAT(TakeNumbers(), ElementsAre(2));
  EXPECT_FALSE(ModalChoice.made);
}

// The arrow keys still move through such a list: Down goes to 1, while the page keys leave the
// index where it was.
TEST_F(ListBox, PageKeysLeaveAListThatEndsInAMarkerAlone) {
  auto* list = WithOptions(
      AddFocused<CListBox>(
          {Include(look::kListBox), {Property::ListFollowsRows, false}, {Property::Height, 24}}),
      {u"Disabled", u"Enabled", u"[:N_04_R____]Auto"});
  list->ShowChosenRow();
  Press(SCAN_PAGE_DOWN);
  EXPECT_EQ(list->GetHighlightedIndex(), 0);
  Press(SCAN_DOWN);
  Press(SCAN_PAGE_UP);
  EXPECT_EQ(list->GetHighlightedIndex(), 1);
}

// A length of 00 keeps no characters, and then the colours are not applied either.
TEST_F(ListBox, AColourMarkerWithoutTextColoursNothing) {
  auto* list = WithOptions(AddFocused<CListBox>({Include(look::kListBox)}),
                           {u"[:C_00_FFFF0000_FFFF0000]Hello", u"Plain"}, 1);
  list->ShowChosenRow();
  const CListRow& row = *list->GetRows()[0];
  EXPECT_EQ(row.GetCaption().GetText(), u"");
  EXPECT_NE(row.GetCaption().GetView()->GetTextColour(), 0xFFFF0000);
}

TEST_F(ListBox, AMultiLineLabelGrowsWithItsTextAndActsAsAButton) {
  auto* label = AddFocused<CMultiLineLabel>({Include(look::kMultiLineLabel)});
  WithValue(label, WidgetStyleCode::Text, WidgetValue::FromText(u"One"));
  const int one_line = label->GetView()->GetHeight();
  label->SetValueText(
      WidgetValue::FromText(u"Enough words to fill the first and the second line too."));
  // The longer text fills three lines, which adds two lines of 20 pixels to the height of one.
  EXPECT_EQ(label->GetView()->GetHeight(), one_line + 2 * 20);
  Press(u'\r');
  Click(label->GetView());
  // Enter and the click each send one report, as they would for a button.
  EXPECT_EQ(TakeValues().size(), 2u);
}

}  // namespace
}  // namespace test
