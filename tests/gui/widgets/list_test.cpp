/*
 * Drives a vertical and a horizontal list by keys, wheel, dragging and commands, and checks the
 * focus and the scroll offset. The offset is the position of the content view inside the window: 0
 * at the start and negative further on. Entries with the same index in `rows_` and `items_` belong
 * together.
 */
#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/vertical_list.h"
#include "tests/gui/widgets/container_fixture.h"

namespace test {
namespace {

using namespace gui;

/// Sixty rows of 40 pixels, each a panel with one item, behind a window of 400.
class VerticalList : public ContainerFixture {
 protected:
  // The lowest offset, window minus content: 400 - 2400 = -2000.
  static constexpr int kEnd = 400 - 60 * 40;

  VerticalList() {
    for (int i = 0; i < 60; ++i) {
      rows_.push_back(Add<CPanel>(list_, {{Property::Width, 280}, {Property::Height, 40}}));
      items_.push_back(AddItem(rows_.back()));
    }
    Focus(items_[0]);
    Settle();
  }

  // Lets a scroll in progress finish before it reads the offset.
  int Scroll() {
    RunFor(kScrollMs);
    return list_->GetContentView()->GetY();
  }

  CVerticalListContainer* const list_ = Add<CVerticalListContainer>(
      page_, {{Property::Y, 100}, {Property::Width, 300}, {Property::Height, 400}});
  std::vector<CControl*> rows_;
  std::vector<CControl*> items_;
};

TEST_F(VerticalList, DownSkipsGreyedRowsAndHiddenRowsLeaveNoGap) {
  SetState(items_[1], ControlState::Disabled);
  SetState(rows_[2], ControlState::Hidden);
  EXPECT_EQ(After(SCAN_DOWN), items_[3]);
  // Two visible rows lie above, the greyed one included: 2 * 40 = 80.
  EXPECT_EQ(rows_[3]->GetView()->GetY(), 80);
  EXPECT_EQ(After(SCAN_UP), items_[0]);
}

TEST_F(VerticalList, KeysStayWithinTheEnds) {
  EXPECT_EQ(After(SCAN_UP), items_[0]);
  Press(SCAN_PAGE_UP);
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(After(SCAN_END), items_[59]);
  EXPECT_EQ(After(SCAN_DOWN), items_[59]);
  EXPECT_EQ(After(SCAN_PAGE_DOWN), items_[59]);
  EXPECT_EQ(Scroll(), kEnd);

  // The window moves up by its own height, from rows 50 to 59 to rows 40 to 49.
  EXPECT_EQ(After(SCAN_PAGE_UP), items_[41]);
  EXPECT_EQ(Scroll(), kEnd + 400);
  EXPECT_EQ(After(SCAN_HOME), items_[0]);
  EXPECT_EQ(Scroll(), 0);
}

// At -10 the window ends 410 pixels into the content and cuts row 10, which spans 400 to 440. That
// row comes to the window's top edge.
TEST_F(VerticalList, PageDownStartsWithTheRowThatWasCut) {
  list_->GetContentView()->SetY(-10);
  Press(SCAN_PAGE_DOWN);
  EXPECT_EQ(rows_[10]->GetView()->GetAbsY(), 100);
}

TEST_F(VerticalList, TheWheelKeepsTheFocusInSight) {
  TurnWheel(-12);
  EXPECT_EQ(Focused(), items_[12]);
  // Row 12 ends at 520, so 120 pixels must scroll off to show it whole in 400.
  EXPECT_EQ(Scroll(), -120);
  TurnWheel(-55);
  EXPECT_EQ(Scroll(), kEnd);
  TurnWheel(65);
  EXPECT_EQ(Scroll(), 0);
}

TEST_F(VerticalList, AFlingGlidesOnAndStopsAtTheEnds) {
  // The drag covers only 360 of the 2000 pixels; the glide has to do the rest.
  Drag({200, 480}, {200, 120}, 8);
  RunFor(10000);
  EXPECT_EQ(Scroll(), kEnd);
  Drag({200, 120}, {200, 480}, 8);
  RunFor(10000);
  EXPECT_EQ(Scroll(), 0);
}

TEST_F(VerticalList, TheThumbShowsAndMovesThePosition) {
  // The thumb's share of the window is 400 * 400 / 2400, rounded to 67.
  EXPECT_EQ(list_->GetScrollView().GetThumb(), Rect::FromSize(290, 0, 3, 67));
  Drag({292, 110}, {292, 167}, 6);
  EXPECT_EQ(Scroll(), -300);
  // At -300 the thumb starts 300 * 400 / 2400 = 50 pixels down, between the two sampled points.
  EXPECT_EQ(ColorAt(291, 100 + 55), kWhite);
  EXPECT_NE(ColorAt(291, 100 + 45), kWhite);
}

TEST_F(VerticalList, ContentThatShrinksIsPulledBackIntoTheWindow) {
  Press(SCAN_END);
  Scroll();
  SetState(rows_[59], ControlState::Hidden);
  EXPECT_EQ(Scroll(), kEnd + 40);
  // Five rows of 40 are left, 200 pixels in all, which fit the window without scrolling.
  for (int i = 5; i < 59; ++i) SetState(rows_[i], ControlState::Hidden);
  EXPECT_EQ(Scroll(), 0);
  EXPECT_TRUE(list_->GetScrollView().GetThumb().IsEmpty());
}

TEST_F(VerticalList, ARowCanAskToBeBroughtIntoSight) {
  Focus(items_[30]);
  items_[30]->GetView()->BubbleCommand(WidgetCommand::BringIntoSight);
  // The row stops at the window's bottom edge, 100 + 400.
  EXPECT_EQ(rows_[30]->GetView()->GetRect().bottom, 500);
}

using HorizontalList = ContainerFixture;

TEST_F(HorizontalList, WrapsScrollsAndActivatesWhatItMovesTo) {
  auto* list = Add<CHorizontalListContainer>(
      page_, {{Property::Width, 250}, {Property::Height, 40}, {Property::ActivateOnMove, true}});
  // A page reports Enter, which the plain items do not.
  std::vector<CControl*> tabs;
  for (int i = 0; i < 4; ++i) {
    tabs.push_back(Add<CPageContainer>(
        list, {{Property::Width, 100}, {Property::Height, 40}, {Property::Focusable, true}}));
  }
  Listen(tabs[3]);
  Focus(tabs[0]);

  EXPECT_TRUE(list->OnEvent(ActionCode::Left));
  RunFor(kScrollMs);
  EXPECT_EQ(Focused(), tabs[3]);
  // Four tabs take 400 pixels, so the last one is in full view at 250 - 400 = -150.
  EXPECT_EQ(list->GetContentView()->GetX(), -150);
  EXPECT_THAT(TakeEventCodes(), testing::ElementsAre(ControlEventCode::Activate));

  list->ApplyProperties(Style{{Property::NoWrap, true}});
  // False tells the caller that the list had no use for the key.
  EXPECT_FALSE(list->OnEvent(ActionCode::Right));
  EXPECT_EQ(Focused(), tabs[3]);
}

}  // namespace
}  // namespace test
