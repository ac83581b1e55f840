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

template <typename Item, size_t kItems, size_t kRows>
Ref<PageNode> BuildPageTree(const ItemTableEntry<Item> (&items)[kItems],
                            const StyleTableRow<Item> (&styles)[kRows]) {
  Ref<PageNode> root;
  for (const ItemTableEntry<Item>& item : items) {
    const Ref<PageNode> node = Make<PageNode>(item.type);
    node->layout_id = static_cast<uint32_t>(item.id);
    if (item.caption != 0) node->SetCaption(item.caption);
    if (item.handler) node->OnActivate(item.handler);
    if (!root) {
      root = node;
    } else {
      (item.parent == items[0].id ? *root : *FindNodeById(*root, item.parent))
          .AppendChildNode(node);
    }
  }
  ApplyWidgetStyles(*root, styles);
  return root;
}

}  // namespace gui
