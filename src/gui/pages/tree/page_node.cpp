#include "gui/pages/tree/page_node.h"

#include <algorithm>

#include "engine/hii_strings.h"

namespace gui {
namespace {

bool IsOperated(WidgetTypeCode type) {
  using enum WidgetTypeCode;
  constexpr WidgetTypeCode kOperated[] = {Button,         Switch, ListBox,  EditBox,    DropDown,
                                          MultiLineLabel, Clock,  CheckBox, ActionItem, TreeNode};
  return std::find(std::begin(kOperated), std::end(kOperated), type) != std::end(kOperated);
}

}  // namespace

PageNode::PageNode(WidgetTypeCode type, PropertyList style)
    : widget_type(type), focusable(IsOperated(type)), properties_(BuildPropertyList(style)) {}

PageNode::~PageNode() {
  RemoveChildren();
  if (view) view->RemoveFromParent();
}

PageNode& PageNode::GetRoot() { return parent_ ? parent_->GetRoot() : *this; }

PageNode& PageNode::AppendChildNode(Ref<PageNode> child) {
  child->parent_ = this;
  return *children_.emplace_back(std::move(child));
}

PageNode& PageNode::Add(WidgetTypeCode type, PropertyList style) {
  return AppendChildNode(Make<PageNode>(type, style));
}

void PageNode::RemoveChildNode(const PageNode& child) {
  // Children leave from the end as a rule, so the search starts there.
  const auto found =
      std::find_if(children_.rbegin(), children_.rend(),
                   [&](const Ref<PageNode>& other) { return other.get() == &child; });
  if (found == children_.rend()) return;
  const auto place = std::next(found).base();
  // A running handler may keep the node alive, but its widget must leave the screen now.
  const Ref<PageNode> removed = std::move(*place);
  children_.erase(place);
  removed->parent_ = nullptr;
  if (removed->view) removed->view->RemoveFromParent();
}

void PageNode::RemoveChildren() {
  if (children_.empty()) return;
  // The views of the children share a parent, which then lays out what is left once.
  const CView* first = children_.front()->view;
  const CView::LayoutBatch batch(first ? first->GetParent() : nullptr);
  while (!children_.empty()) RemoveChildNode(*children_.back());
}

void PageNode::SortChildren(const std::function<ptrdiff_t(const PageNode&)>& rank) {
  std::sort(children_.begin(), children_.end(),
            [&](const Ref<PageNode>& a, const Ref<PageNode>& b) { return rank(*a) < rank(*b); });
}

PageNode& PageNode::AddStyle(PropertyList style) {
  const std::vector<PropertyNode> more = BuildPropertyList(style);
  for (const PropertyNode& property : more) {
    std::erase_if(properties_, [&](const PropertyNode& old) { return old.id == property.id; });
  }
  properties_.insert(properties_.end(), more.begin(), more.end());
  if (CControl* widget = GetWidget()) widget->ApplyProperties(more);
  RaiseUpdateLevel(NodeUpdateLevel::Restyle);
  return *this;
}

PageNode& PageNode::AddStyle(std::initializer_list<PropertyNode> style) {
  return AddStyle(PropertyList(style.begin(), style.size()));
}

PageNode& PageNode::Place(int x, int y, int width, int height) {
  return AddStyle(
      {{Property::X, x}, {Property::Y, y}, {Property::Width, width}, {Property::Height, height}});
}

PageNode& PageNode::SetCaption(uint16_t string_id) {
  return ShowText([string_id] { return engine::OwnText(string_id); });
}

PageNode& PageNode::SetText(std::u16string text) {
  return ShowText([text = std::move(text)] { return text; });
}

PageNode& PageNode::ShowText(std::function<std::u16string()> text) {
  return ShowValue(WidgetStyleCode::Text,
                   [text = std::move(text)] { return WidgetValue::FromText(text()); });
}

PageNode& PageNode::ShowValue(WidgetStyleCode style, std::function<WidgetValue()> value) {
  style_code = style;
  data.value = std::move(value);
  RaiseUpdateLevel(NodeUpdateLevel::Value);
  return *this;
}

PageNode& PageNode::SetFormat(WidgetFormatCode code, std::function<ListData()> record) {
  format_code = code;
  data.format = std::move(record);
  RaiseUpdateLevel(NodeUpdateLevel::Restyle);
  return *this;
}

PageNode& PageNode::ShowOptions(std::function<std::vector<std::u16string>()> options,
                                std::function<size_t()> chosen) {
  SetFormat(WidgetFormatCode::Options, [options = std::move(options)] {
    OptionList list;
    for (std::u16string& text : options()) list.options.push_back({std::move(text)});
    return list;
  });
  return ShowValue(WidgetStyleCode::Option, [chosen = std::move(chosen)] {
    return WidgetValue::FromNumber(chosen ? chosen() : 0);
  });
}

PageNode& PageNode::ShowSpinner(std::function<uint16_t()> value, uint16_t minimum,
                                uint16_t maximum) {
  SetFormat(WidgetFormatCode::Spinner, [=] { return NumericRangeRecord{minimum, maximum, 1}; });
  return ShowValue(WidgetStyleCode::Int16,
                   [value = std::move(value)] { return WidgetValue::FromNumber(value()); });
}

PageNode& PageNode::SetState(std::function<ControlState()> state) {
  data.state = std::move(state);
  RaiseUpdateLevel(NodeUpdateLevel::State);
  return *this;
}

PageNode& PageNode::OnActivate(std::function<void()> handler) {
  data.on_activate = [handler = std::move(handler)](const WidgetValue&) { handler(); };
  return *this;
}

void PageNode::RaiseUpdateLevel(NodeUpdateLevel level) {
  update_level = std::max(update_level, level);
}

void FreeNodeSubtree(PageNode& node) {
  const Ref<PageNode> keep_alive(&node);
  while (!node.GetChildren().empty()) FreeNodeSubtree(*node.GetChildren().back());
  if (PageNode* parent = node.GetParent()) parent->RemoveChildNode(node);
  if (node.view) node.view->RemoveFromParent();
}

PageNode* FindNode(const PageNode& root, const std::function<bool(const PageNode&)>& matches) {
  for (const Ref<PageNode>& child : root.GetChildren()) {
    if (matches(*child)) return child.get();
    if (PageNode* found = FindNode(*child, matches)) return found;
  }
  return nullptr;
}

PageNode* FindNodeByRecord(const engine::ControlInfo& control, PageNode& root) {
  const auto shows = [&control](const PageNode& node) {
    return node.data.control.get() == &control;
  };
  return shows(root) ? &root : FindNode(root, shows);
}

PageNode* FindVisiblePageNode(PageNode& node) {
  const auto is_page = [](const PageNode& candidate) {
    return candidate.widget_type == WidgetTypeCode::Page;
  };
  if (is_page(node)) return &node;
  return FindNode(node, [&is_page](const PageNode& candidate) {
    return is_page(candidate) && (!candidate.view || candidate.view->IsVisible());
  });
}

}  // namespace gui
