/*
 * Checks how a flat table of items becomes a tree of page nodes, and how nodes are then found in
 * such a tree. Rows are first taken out of the table, then the tree is built from what is left and
 * read back as a list of layout ids.
 */
#include "gui/pages/tree/item_table.h"

#include <gtest/gtest.h>

#include "engine/records.h"

namespace gui {
namespace {

enum class Item : uint32_t { Root = 1, Title, Box, BoxText, Ok };

// The root names itself as its parent; the other entries come after the parent they name.
constexpr ItemTableEntry<Item> kItems[] = {
    {Item::Root, Item::Root, WidgetTypeCode::Page},
    {Item::Title, Item::Root, WidgetTypeCode::TextLabel},
    {Item::Box, Item::Root, WidgetTypeCode::Panel},
    {Item::BoxText, Item::Box, WidgetTypeCode::TextLabel},
    {Item::Ok, Item::Root, WidgetTypeCode::Button},
};
constexpr StyleTableRow<Item> kStyles[] = {{Item::Ok, {}}};

// Lists a node before its children, depth first, with 0 for a node without a layout id.
std::vector<uint32_t> LayoutIds(const PageNode& node) {
  std::vector<uint32_t> ids = {node.layout_id.value_or(0)};
  for (const Ref<PageNode>& child : node.GetChildren()) {
    const std::vector<uint32_t> below = LayoutIds(*child);
    ids.insert(ids.end(), below.begin(), below.end());
  }
  return ids;
}

TEST(ItemTable, RemovedRowsLeaveTheirChildrenOutAndUnknownIdsChangeNothing) {
  // No entry has the id 99, so all five stay.
  const auto all = RemoveItemTableEntries(kItems, {Item{99}});
  ASSERT_EQ(all.size(), std::size(kItems));
  EXPECT_EQ(LayoutIds(*BuildPageTree<Item>(all, kStyles)), (std::vector<uint32_t>{1, 2, 3, 4, 5}));

  const auto without_box = RemoveItemTableEntries(kItems, {Item::Box, Item::Title});
  ASSERT_EQ(without_box.size(), 3u);
  // Removal takes out just the two named rows and leaves BoxText in the table. Its parent is gone,
  // so building the tree drops it, and only 1 and 5 remain.
  EXPECT_EQ(without_box[1].id, Item::BoxText);
  EXPECT_EQ(LayoutIds(*BuildPageTree<Item>(without_box, kStyles)), (std::vector<uint32_t>{1, 5}));
}

TEST(PageTree, FindsTheNodeOfAControlAndTheVisiblePage) {
  const Ref<PageNode> frame = Make<PageNode>(WidgetTypeCode::Panel);
  PageNode& hidden = frame->Add(WidgetTypeCode::Page);
  PageNode& shown = frame->Add(WidgetTypeCode::Page);
  PageNode& row = shown.Add(WidgetTypeCode::Panel);
  const auto control = std::make_shared<engine::ControlInfo>();
  // The label and its row share one control, so the search has two candidates and must return the
  // outer one.
  row.Add(WidgetTypeCode::TextLabel).data.control = control;
  row.data.control = control;

  EXPECT_EQ(FindNodeByRecord(*control, *frame), &row) << "the first in reading order";
  EXPECT_EQ(FindNodeByRecord(*control, row), &row) << "the root itself counts";
  EXPECT_EQ(FindNodeByRecord(engine::ControlInfo{}, *frame), nullptr);

  EXPECT_EQ(FindVisiblePageNode(shown), &shown);
  EXPECT_EQ(FindVisiblePageNode(*frame), &hidden) << "without widgets every page counts";
  EXPECT_EQ(FindVisiblePageNode(row), nullptr);
}

}  // namespace
}  // namespace gui
