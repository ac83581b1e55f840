/*
 * Checks where each layout puts plain controls of fixed size, and how long it says the content is.
 * A test calls Use first, sets the layout's margins and gaps, then adds children, since the
 * positions are read without an explicit relayout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/widgets/control.h"
#include "gui/widgets/layouts/drag_list_layout.h"
#include "gui/widgets/layouts/flow_layout.h"
#include "gui/widgets/layouts/linear_layout.h"
#include "gui/widgets/layouts/tree_layout.h"
#include "gui/widgets/layouts/wrap_layout.h"

namespace gui {
namespace {

using testing::ElementsAre;

class Layouts : public testing::Test {
 protected:
  // The view keeps the layout alive after the local reference ends, so the result is valid until
  // `view_` gets another layout or goes away.
  template <typename T, typename... Args>
  T& Use(int width, int height, Args... args) {
    const Ref<T> layout = Make<T>(args...);
    view_ = Make<CView>(nullptr);
    view_->SetSize(width, height);
    view_->SetLayout(layout);
    return *layout;
  }

  // The parent holds the new child, so the plain pointer outlives the temporary from Make.
  CView* Add(int width, int height) {
    CView* child = Make<CControl>(view_.get())->GetView();
    child->SetSize(width, height);
    return child;
  }

  std::vector<Point> Positions() const {
    std::vector<Point> positions;
    for (const auto& child : view_->GetChildren())
      positions.push_back({child->GetX(), child->GetY()});
    return positions;
  }

  Ref<CView> view_;
};

TEST_F(Layouts, LinearLeavesHiddenAndFreeChildrenOut) {
  auto& layout = Use<CLinearLayout>(100, 100, Orientation::Vertical);
  layout.start = 4;
  layout.gap = 2;
  Add(10, 10);
  Add(10, 10)->SetVisible(false);
  Add(10, 10)->SetKeepParentLayout(true);
  // Only the first child counts: start 4 + height 10 + gap 2 = 16.
  EXPECT_EQ(Add(10, 10)->GetY(), 16);
}

TEST_F(Layouts, RaisingMovesNothingAndTheOrderComesBackWithoutRemovedChildren) {
  auto& layout = Use<CLinearLayout>(100, 100, Orientation::Horizontal);
  CView* first = Add(10, 10);
  CView* removed = Add(10, 10);
  CView* last = Add(10, 10);
  first->Raise();
  view_->RemoveChild(removed);
  EXPECT_EQ(first->GetX(), 0);
  EXPECT_EQ(last->GetX(), 10);

  // Raising changed the view's child list but not the layout's own order, which is now written
  // back. The removed child must not return with it.
  layout.ApplyChildOrder(*view_);
  EXPECT_THAT(view_->GetChildren(), ElementsAre(first, last));
}

TEST_F(Layouts, TreeIndentsAndMeasuresTheVisibleChildren) {
  auto& layout = Use<CTreeLayout>(100, 100);
  layout.spacing = {.left_margin = 1, .top_margin = 2, .vertical_gap = 3};
  CView* first = Add(10, 23);
  CView* second = Add(10, 23);
  // The second child starts at 2 + 23 + 3 = 28 and ends at 51; the extent adds the margin of 2
  // again.
  EXPECT_THAT(Positions(), ElementsAre(Point{21, 2}, Point{21, 28}));
  EXPECT_EQ(layout.GetExtent(), 53);
  first->SetVisible(false);
  second->SetVisible(false);
  EXPECT_EQ(layout.GetExtent(), 0);
}

TEST_F(Layouts, WrapStartsANewRowWhereAChildAndItsGapDoNotFit) {
  Use<CWrapLayout>(100, 100).spacing = {.horizontal_gap = 10, .vertical_gap = 5};
  for (int i = 0; i < 3; ++i) Add(40, 20);
  // The second child and its gap end at exactly 100 and still fit; the third starts a row at 20 +
  // 5 = 25.
  EXPECT_THAT(Positions(), ElementsAre(Point{0, 0}, Point{50, 0}, Point{0, 25}));
}

TEST_F(Layouts, FlowFillsRowsAroundFreeChildren) {
  Use<CFlowLayout>(70, 100).spacing = {.horizontal_gap = 5, .vertical_gap = 2};
  for (int i = 0; i < 3; ++i) Add(20, 10);
  CView* free = Add(20, 10);
  // No gap is needed after the last child in a row: 50 + 20 fills the 70 exactly.
  EXPECT_THAT(Positions(), ElementsAre(Point{0, 0}, Point{25, 0}, Point{50, 0}, Point{0, 12}));

  free->SetKeepParentLayout(true);
  free->SetY(0);
  view_->Relayout();
  // The free child keeps (0, 0), so the first row begins beside it at 25.
  EXPECT_THAT(Positions(), ElementsAre(Point{25, 0}, Point{50, 0}, Point{0, 12}, Point{0, 0}));
}

TEST_F(Layouts, FlowFromTheBottomRightGoesLeftAndThenUp) {
  Use<CFlowLayout>(100, 50).corner = CFlowLayout::Corner::BottomRight;
  for (int i = 0; i < 3; ++i) Add(30, 10);
  // The bottom row lies at 50 - 10 = 40, the next one up at 30.
  EXPECT_THAT(Positions(), ElementsAre(Point{0, 30}, Point{15, 40}, Point{60, 40}));
}

TEST_F(Layouts, FlowMeasuresUpToTheFirstHiddenChildAndForgetsRemovedOnes) {
  auto& layout = Use<CFlowLayout>(20, 100);
  layout.spacing.top_margin = 5;
  CView* first = Add(20, 20);
  CView* second = Add(20, 20);
  Add(20, 20);
  second->SetVisible(false);
  // The third child is visible but lies behind the hidden one, so only one counts: 5 + 20 + 5 =
  // 30.
  EXPECT_EQ(layout.GetExtent(), 30);

  view_->RemoveChild(second);
  layout.ApplyChildOrder(*view_);
  EXPECT_EQ(layout.GetExtent(), 50);
  first->SetVisible(false);
  EXPECT_EQ(layout.GetExtent(), 0);
}

TEST_F(Layouts, DragListKeepsItsStartOffsetAtBothEnds) {
  auto& layout = Use<CDragListLayout>(100, 200);
  layout.SetOrientation(*view_, Orientation::Vertical);
  layout.start = 10;
  layout.gap = 5;
  for (int i = 0; i < 3; ++i) Add(20, 40);
  EXPECT_THAT(Positions(), ElementsAre(Point{0, 10}, Point{0, 55}, Point{0, 100}));
  // The last child ends at 140, and the start offset of 10 is added once more.
  EXPECT_EQ(layout.GetExtent(*view_), 150);
}

}  // namespace
}  // namespace gui
