#include "gui/widgets/containers/tree_node.h"

#include "gui/widgets/containers/vertical_list.h"
#include "tests/gui/widgets/container_fixture.h"

namespace test {
namespace {

using namespace gui;

constexpr int kRow = CTreeNodeContainer::kRowHeight;

/// first (group (leaf), disabled), last; in a window of four rows.
class Tree : public ContainerFixture {
 protected:
  static CTreeNodeContainer* AddNode(CControl* parent, bool expandable = false) {
    return Add<CTreeNodeContainer>(
        parent,
        {Include(look::kTreeNode), {Property::Expandable, expandable}, {Property::Focusable, true}},
        u"Node");
  }

  Tree() {
    SetState(AddNode(first_), ControlState::Disabled);
    Focus(first_);
    Settle();
  }

  CVerticalListContainer* const list_ =
      Add<CVerticalListContainer>(page_, {{Property::Width, 300}, {Property::Height, 4 * kRow}});
  CTreeNodeContainer* const first_ = AddNode(list_, true);
  CTreeNodeContainer* const group_ = AddNode(first_, true);
  CTreeNodeContainer* const leaf_ = AddNode(group_);
  CTreeNodeContainer* const last_ = AddNode(list_);
};

TEST_F(Tree, KeysExpandCollapseAndWalkTheShownRows) {
  EXPECT_EQ(last_->GetView()->GetY(), kRow);
  Press(SCAN_RIGHT);
  EXPECT_EQ(After(SCAN_DOWN), group_);
  Press(SCAN_RIGHT);
  EXPECT_EQ(last_->GetView()->GetY(), 3 * kRow);
  EXPECT_EQ(After(SCAN_DOWN), leaf_);
  EXPECT_EQ(After(SCAN_DOWN), last_);
  EXPECT_EQ(After(SCAN_UP), leaf_);
  EXPECT_EQ(After(SCAN_UP), group_);
  Press(SCAN_LEFT);
  EXPECT_EQ(last_->GetView()->GetY(), 2 * kRow);
}

TEST_F(Tree, ClicksToggleAtTheArrowAndActivateAtTheIcon) {
  Listen(first_);
  Click({10, 10});
  EXPECT_TRUE(group_->GetView()->IsVisible());
  Click({100, 10});
  EXPECT_TRUE(events_.empty());
  Click({270, 10});
  Press(u'\r');
  EXPECT_THAT(TakeEventCodes(),
              testing::ElementsAre(ControlEventCode::Activate, ControlEventCode::Activate));
  Click({10, 10});
  EXPECT_FALSE(group_->GetView()->IsVisible());
}

TEST_F(Tree, CollapsingAllLeavesTheFocusOnAShownRow) {
  list_->GetView()->BroadcastCommand(WidgetCommand::Expand);
  Settle();
  EXPECT_EQ(first_->GetView()->GetHeight(), 3 * kRow);
  Focus(leaf_);
  list_->GetView()->BroadcastCommand(WidgetCommand::Collapse);
  Settle();
  EXPECT_EQ(first_->GetView()->GetHeight(), kRow);
  EXPECT_EQ(Focused(), first_);
}

TEST_F(Tree, ExpandingAllShowsTheTopRowAndLeavesTheFocusWhereItWas) {
  for (int i = 0; i < 8; ++i) AddNode(list_);
  CControl* expand_all = AddItem(page_);
  expand_all->GetView()->SetPosition(400, 0);
  Settle();
  Press(SCAN_END);
  Settle();
  ASSERT_LT(list_->GetContentView()->GetY(), 0);
  Focus(expand_all);
  list_->GetView()->BroadcastCommand(WidgetCommand::Expand);
  Settle();
  EXPECT_EQ(list_->GetContentView()->GetY(), 0);
  EXPECT_TRUE(group_->GetView()->IsVisible());
  EXPECT_EQ(Focused(), expand_all);
}

TEST_F(Tree, KeepsTheSpareArrowWithoutDrawingIt) {
  auto* node =
      Add<CTreeNodeContainer>(list_, {Include(look::kTreeNode), {Property::SpareArrow, 7}});
  EXPECT_EQ(node->GetSpareArrow(), 7);
}

TEST_F(Tree, PageKeysScrollByOneWindow) {
  for (int i = 0; i < 8; ++i) AddNode(list_);
  Settle();
  const CView& content = *list_->GetContentView();
  Press(SCAN_PAGE_DOWN);
  EXPECT_EQ(content.GetY(), -4 * kRow);
  Press(SCAN_PAGE_DOWN);
  EXPECT_EQ(content.GetY(), -6 * kRow);
  Press(SCAN_PAGE_UP);
  EXPECT_EQ(content.GetY(), -2 * kRow);
}

}  // namespace
}  // namespace test
