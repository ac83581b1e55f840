/*
 * Moves items with the pointer in a drag list, a stack and a slide-out container, then checks
 * where the views end up and in which order the keys visit them. The fixture DragList gives its
 * list ids and listens to it, so that its tests can read the order from the last reported event.
 * Expected coordinates rest on items of 100 by 40 pixels.
 */
#include "gui/widgets/containers/drag_list.h"
#include "gui/widgets/containers/slide_out.h"
#include "gui/widgets/containers/stack_container.h"
#include "tests/gui/widgets/container_fixture.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;

/// Twelve items of 40 pixels, 45 apart from y 10 on, with the ids 0 to 11.
class DragList : public ContainerFixture {
 protected:
  DragList() {
    constexpr uint16_t kIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Entry i of the ids belongs to items_[i], so a reported id can be read as an index into
    // items_.
    list_->SetValueText(WidgetValue::FromIds(kIds));
    Listen(list_);
    Settle();
  }

  // Centre of a place in the list: place 2 starts at 10 + 2 * 45 = 100 and is 40 high, which gives
  // y 120.
  static Point Slot(int index) { return {50, 30 + 45 * index}; }
  std::vector<uint16_t> Reported() const { return events_.back().value.Ids(); }

  // Declared before items_, because members are initialised in this order and AddItems needs the
  // list.
  CDragListContainer* const list_ =
      Add<CDragListContainer>(page_, {{Property::Width, 100},
                                      {Property::Height, 600},
                                      {Property::Orientation, Orientation::Vertical},
                                      {Property::ListStart, 10},
                                      {Property::ListGap, 5}});
  const std::vector<CControl*> items_ = AddItems(list_, 12);
};

TEST_F(DragList, TwelveItemsAreReorderedAndTheKeysFollow) {
  Drag(Slot(0), Slot(11), 30);
  EXPECT_THAT(Reported(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0));
  // Place 10 now holds item 11. A single step carries it past nine neighbours at once.
  Drag(Slot(10), Slot(1), 1);
  EXPECT_THAT(Reported(), ElementsAre(1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0));
  EXPECT_EQ(CenterOf(items_[11]->GetView()), Slot(1));

  Focus(items_[1]);
  EXPECT_EQ(After(SCAN_DOWN), items_[11]);
  EXPECT_EQ(After(SCAN_END), items_[0]);
}

TEST_F(DragList, ADraggedItemStaysOnItsAxisAndInsideTheList) {
  const CView& item = *items_[1]->GetView();
  PointAt(Slot(1), Button::Left);
  // The item was grabbed at its centre, so y 0 would put its top at -20; the list stops it at 10.
  // The x of 700 is ignored.
  PointAt({700, 0}, Button::Left);
  EXPECT_EQ(item.GetFrame(), Rect::FromSize(0, 10, 100, 40));
  PointAt({700, 760}, Button::Left);
  EXPECT_EQ(CenterOf(&item), Slot(11));
}

TEST_F(DragList, AShortDragPutsTheItemBackAndStillReports) {
  // The top goes from 505 to 486, short of 480, the middle of item 10, so no places change.
  Drag(Slot(11), {50, Slot(11).y - 19});
  EXPECT_EQ(CenterOf(items_[11]->GetView()), Slot(11));
  EXPECT_THAT(Reported(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
}

TEST_F(DragList, RemovedItemsAreNotReported) {
  for (int i = 3; i < 12; ++i) items_[i]->GetView()->RemoveFromParent();
  Drag(Slot(2), Slot(0));
  EXPECT_THAT(Reported(), ElementsAre(2, 0, 1));
}

TEST_F(DragList, AnItemPassesANeighbourUpwardsOnceItsTopReachesTheMiddle) {
  // The top moves from 100 to 75, exactly the middle of item 1, which spans 55 to 95.
  Drag(Slot(2), {50, Slot(2).y - 25});
  EXPECT_THAT(Reported(), ElementsAre(0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11));
}

TEST_F(DragList, CountsItsExtentFromTheTopWhenTheFirstItemIsHidden) {
  const CView& content = *list_->GetContentView();
  EXPECT_EQ(content.GetHeight(), 545 - 10 + 20);
  items_[0]->GetView()->SetVisible(false);
  Settle();
  // The eleven left close up and end at 10 + 10 * 45 + 40 = 500. With the first item hidden, its
  // top of 10 is no longer taken off.
  EXPECT_EQ(content.GetHeight(), 500 + 20);
  items_[11]->GetView()->SetVisible(false);
  Settle();
  EXPECT_EQ(content.GetHeight(), 455 + 20);
}

TEST_F(ContainerFixture, ADragListIsAColumnUnlessItsStyleSaysOtherwise) {
  auto* list = Add<CDragListContainer>(page_, {{Property::Width, 100}, {Property::Height, 300}});
  const std::vector<CControl*> items = AddItems(list, 2);
  Settle();
  EXPECT_EQ(items[1]->GetView()->GetX(), items[0]->GetView()->GetX());
  EXPECT_GT(items[1]->GetView()->GetY(), items[0]->GetView()->GetY());
}

TEST(ShownOrder, LeavesTheOtherEntriesInTheirPlaces) {
  // Entries 7 and 8 are not shown and keep places 0 and 2; 2, 0 and 1 fill the others in turn. The
  // unknown 99 takes no place.
  uint16_t order[] = {7, 0, 8, 1, 2};
  const uint16_t shown[] = {2, 99, 0, 1};
  ApplyShownOrder(order, shown);
  EXPECT_THAT(order, ElementsAre(7, 2, 8, 0, 1));

  // Each twin claims a place of its own.
  uint16_t twins[] = {3, 5, 3, 1};
  const uint16_t twins_shown[] = {1, 3, 3};
  ApplyShownOrder(twins, twins_shown);
  EXPECT_THAT(twins, ElementsAre(1, 5, 3, 3));
}

using Stack = ContainerFixture;

TEST_F(Stack, TheKeysFollowTheOrderAfterADrag) {
  auto* stack = Add<CStackContainer>(page_, {{Property::Width, 400}, {Property::Height, 100}});
  const auto items = AddItems(stack, 3);
  Drag({250, 20}, {20, 50}, 10);
  EXPECT_EQ(items[2]->GetView()->GetFrame(), Rect::FromSize(0, 0, 100, 40));

  Focus(items[2]);
  EXPECT_EQ(After(u'\t'), items[0]);
  EXPECT_EQ(After(SCAN_RIGHT), items[1]);
}

TEST_F(Stack, AnItemDraggedPastSeveralAtOnceComesBeforeThemAll) {
  auto* stack = Add<CStackContainer>(page_, {{Property::Width, 400}, {Property::Height, 100}});
  const auto items = AddItems(stack, 4);
  Drag({350, 20}, {50, 20}, 1);
  for (const auto& [item, x] : {std::pair{3, 0}, {0, 100}, {1, 200}, {2, 300}}) {
    EXPECT_EQ(items[item]->GetView()->GetFrame(), Rect::FromSize(x, 0, 100, 40)) << item;
  }
}

TEST_F(Stack, AnItemDroppedOnAnotherRowTakesThePlaceOfTheItemThere) {
  auto* stack = Add<CStackContainer>(page_, {{Property::Width, 250}, {Property::Height, 100}});
  const auto items = AddItems(stack, 4);
  // Items 3 and 0 trade places: an insertion would have moved item 0 to (100, 0) and not to (100,
  // 40).
  Drag({150, 60}, {50, 20}, 4);
  EXPECT_EQ(items[3]->GetView()->GetFrame(), Rect::FromSize(0, 0, 100, 40));
  EXPECT_EQ(items[0]->GetView()->GetFrame(), Rect::FromSize(100, 40, 100, 40));
  EXPECT_EQ(items[2]->GetView()->GetFrame(), Rect::FromSize(0, 40, 100, 40));
}

TEST_F(Stack, TheKeysGoByColumnsAfterADropAndOrderTenItemsAtMost) {
  auto* stack = Add<CStackContainer>(page_, {{Property::Width, 250}, {Property::Height, 300}});
  const auto items = AddItems(stack, 12);
  // A click without movement counts as a drop and is what sorts the keys by column: even items at
  // x 0, odd ones at 100.
  Click({50, 20});
  Focus(items[0]);
  std::vector<CControl*> order = {items[0]};
  for (int i = 0; i < 11; ++i) order.push_back(After(u'\t'));
  // The eleventh and twelfth by x keep their places: item 9's among the others.
  EXPECT_THAT(order, ElementsAre(items[0], items[2], items[4], items[6], items[8], items[10],
                                 items[1], items[3], items[5], items[9], items[7], items[11]));
}

using SlideOut = ContainerFixture;

TEST_F(SlideOut, OpensAtItsCornerClosesToTheLeftAndOpensAgain) {
  constexpr uint64_t kSlideMs = 750;
  CControl* outside = AddItem(page_);
  auto* drawer = Add<CSlideOutContainer>(page_, {{Property::X, 800},
                                                 {Property::Width, 200},
                                                 {Property::Height, 200},
                                                 {Property::Orientation, Orientation::Vertical}});
  const auto items = AddItems(drawer, 2);
  PointAt({900, 100});
  EXPECT_FALSE(drawer->IsOpen());

  for (int round = 0; round < 2; ++round) {
    PointAt({990, 10});
    RunFor(kSlideMs);
    ASSERT_TRUE(drawer->IsOpen());
    EXPECT_EQ(items[0]->GetView()->GetAbsX(), 800);
    Focus(items[0]);
    EXPECT_EQ(After(SCAN_DOWN), items[1]);

    // Leaving downwards keeps it open; the pointer then has to return and cross the left edge, x
    // 800, to close it.
    PointAt({900, 500});
    EXPECT_TRUE(drawer->IsOpen());
    PointAt({810, 10});
    PointAt({700, 10});
    RunFor(kSlideMs);
    EXPECT_FALSE(drawer->GetContentView()->IsVisible());
    EXPECT_EQ(Focused(), outside);
  }
}

}  // namespace
}  // namespace test
