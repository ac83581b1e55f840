#include "gui/pages/tree/drag_items.h"

#include <algorithm>

namespace gui {

void OnReorder(PageNode& list, std::function<void(std::span<const uint16_t>)> on_drop) {
  list.ShowValue(WidgetStyleCode::Text, [&list] {
    std::vector<uint16_t> ids;
    for (const Ref<PageNode>& item : list.GetChildren()) ids.push_back(item->data.drag_id);
    return WidgetValue::FromIds(ids);
  });
  list.data.on_activate = [&list, on_drop = std::move(on_drop)](const WidgetValue& value) {
    const std::vector<uint16_t> ids = value.Ids();
    // The nodes follow their widgets, since the keyboard's order is taken from them.
    list.SortChildren([&ids](const PageNode& item) {
      return std::ranges::find(ids, item.data.drag_id) - ids.begin();
    });
    on_drop(ids);
  };
}

PageNode& AddDragItem(PageNode& list, uint16_t id, PropertyList style) {
  PageNode& item = list.Add(WidgetTypeCode::Button, style);
  item.data.drag_id = id;
  list.RaiseUpdateLevel(NodeUpdateLevel::Value);
  return item;
}

}  // namespace gui
