// The fixed part of a page, written as two tables over one enumeration of its items:
//
//   enum class Item { Root, Title, Ok };
//   constexpr ItemTableEntry<Item> kItems[] = {
//       {Item::Root, Item::Root, WidgetTypeCode::Page},
//       {Item::Title, Item::Root, WidgetTypeCode::TextLabel, str::Title},
//       {Item::Ok, Item::Root, WidgetTypeCode::Button, str::Ok, OnOk},
//   };
//   constexpr StyleTableRow<Item> kStyles[] = {{Item::Root, {Include(look::kFullPage)}}, ...};
//
//   Ref<PageNode> page = BuildPageTree(kItems, kStyles);
//
// Whatever depends on the machine is then added with the setters of `PageNode`.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "gui/pages/tree/page_node.h"

namespace gui {

template <typename Item>
struct ItemTableEntry {
  /// Also selects the row of the style table. Items without children may share one.
  Item id;
  /// An earlier row; the first row is the root and names itself.
  Item parent;
  WidgetTypeCode type;
  /// One of the driver's own strings, or 0.
  uint16_t caption = 0;
  void (*handler)() = nullptr;
};

/// The first descendant of `root` that was made from the row `id`, or null.
template <typename Item>
PageNode* FindNodeById(const PageNode& root, Item id) {
  return FindNode(
      root, [id](const PageNode& node) { return node.layout_id == static_cast<uint32_t>(id); });
}

/// Gives every node of a subtree the style of its row.
template <typename Item, size_t kRows>
void ApplyWidgetStyles(PageNode& node, const StyleTableRow<Item> (&styles)[kRows]) {
  for (const StyleTableRow<Item>& row : styles) {
    if (node.layout_id == static_cast<uint32_t>(row.layout)) node.AddStyle(row.properties);
  }
  for (const Ref<PageNode>& child : node.GetChildren()) ApplyWidgetStyles(*child, styles);
}

/// A copy of a table without the rows of `removed`, for a page that leaves some of its items out on
/// this machine. An id that the table lacks is passed over.
template <typename Item, size_t kItems>
std::vector<ItemTableEntry<Item>> RemoveItemTableEntries(
    const ItemTableEntry<Item> (&items)[kItems], std::initializer_list<Item> removed) {
  std::vector<ItemTableEntry<Item>> kept;
  for (const ItemTableEntry<Item>& item : items) {
    if (std::find(removed.begin(), removed.end(), item.id) == removed.end()) kept.push_back(item);
  }
  return kept;
}

/// A row whose parent is not in the table is left out, with its own children.
template <typename Item, size_t kRows>
Ref<PageNode> BuildPageTree(std::span<const ItemTableEntry<Item>> items,
                            const StyleTableRow<Item> (&styles)[kRows]) {
  Ref<PageNode> root;
  for (const ItemTableEntry<Item>& item : items) {
    PageNode* parent = nullptr;
    if (root) {
      parent = item.parent == items[0].id ? root.get() : FindNodeById(*root, item.parent);
      if (!parent) continue;
    }
    const Ref<PageNode> node = Make<PageNode>(item.type);
    node->layout_id = static_cast<uint32_t>(item.id);
    if (item.caption != 0) node->SetCaption(item.caption);
    if (item.handler) node->OnActivate(item.handler);
    if (parent) {
      parent->AppendChildNode(node);
    } else {
      root = node;
    }
  }
  if (root) ApplyWidgetStyles(*root, styles);
  return root;
}

template <typename Item, size_t kItems, size_t kRows>
Ref<PageNode> BuildPageTree(const ItemTableEntry<Item> (&items)[kItems],
                            const StyleTableRow<Item> (&styles)[kRows]) {
  return BuildPageTree(std::span<const ItemTableEntry<Item>>(items), styles);
}

}  // namespace gui
