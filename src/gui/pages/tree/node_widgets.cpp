#include "gui/pages/tree/node_widgets.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/records.h"

#include "gui/core/desktop.h"
#include "gui/core/focus.h"
#include "gui/core/input_manager.h"
#include "gui/pages/tree/activation.h"
#include "gui/pages/tree/show_page.h"
#include "gui/pages/tree/widget_factory.h"
#include "gui/widgets/widget_command.h"

namespace gui {
namespace {

WidgetValue BuildNodeValue(const PageNodeData& data) {
  return data.value ? data.value() : WidgetValue();
}

ListData BuildFormatRecord(const PageNodeData& data) {
  return data.format ? data.format() : ListData();
}

ControlState EvaluateNodeState(const PageNodeData& data) {
  return data.state ? data.state() : ControlState::Normal;
}

/// Null while the parent has no widget, or one that takes no children.
CView* ParentViewFor(const PageNode& node) {
  const PageNode* parent = node.GetParent();
  if (!parent) return CDesktop::Instance().GetView();
  CControl* widget = parent->GetWidget();
  return widget ? widget->GetContentView() : parent->view.get();
}

/// Whether the node's widget reports to the page: one that takes the focus, the root of a page,
/// the row of an engine control and the labels of one, which hand a click on to their row, and an
/// item of our own that has a handler. The other parts of an engine control report only while it
/// can be changed.
bool ReportsEvents(const PageNode& node) {
  if (node.focusable || !node.GetParent()) return true;
  const PageNodeData& data = node.data;
  if (data.control)
    return data.kind == ItemKindCode::ControlRow || node.widget_type == WidgetTypeCode::TextLabel;
  return data.on_activate || data.on_cancel || data.on_tick || data.on_focus || data.on_hover ||
         data.on_event;
}

void BindNodeData(PageNode& node, CControl& widget) {
  widget.SetActionData(&node.data);
  widget.ApplyProperties(node.GetProperties());
  if (!ReportsEvents(node)) return;
  widget.SetActionCallback([weak = WeakRef(&node)](ActionData*, ControlEvent& event) {
    if (const Ref<PageNode> alive = weak.Lock()) ActivateControlNode(*alive, event);
  });
}

/// Creates all widgets of a subtree before any is filled, because containers look at their
/// children.
void CreateNodeWidgets(PageNode& node) {
  if (node.dormant) return;
  if (!node.view) {
    CView* parent = ParentViewFor(node);
    if (!parent) return;
    node.view = CreateWidgetForNode(node, parent);
    if (CControl* widget = node.GetWidget()) BindNodeData(node, *widget);
    node.update_level = NodeUpdateLevel::Restyle;
  }
  // The children are laid out once they all are there, not again for each one.
  CControl* widget = node.GetWidget();
  const CView::LayoutBatch batch(widget ? widget->GetContentView() : node.view.get());
  for (const Ref<PageNode>& child : node.GetChildren()) CreateNodeWidgets(*child);
}

/// Whether any widgets went.
bool DetachStaleWidgets(PageNode& node) {
  if (node.update_level == NodeUpdateLevel::Rebuild) {
    DetachNodeWidgets(node);
    return true;
  }
  bool detached = false;
  for (const Ref<PageNode>& child : node.GetChildren()) detached |= DetachStaleWidgets(*child);
  return detached;
}

bool IsInSight(const PageNode& node) {
  const PageNode* parent = node.GetParent();
  if (!parent) return &node == ShownPage();
  return !node.dormant && node.data.shown_state != ControlState::Hidden && IsInSight(*parent);
}

/// Only the page that is shown may enter the focus chains.
void RegisterFocus(PageNode& node) {
  if (!node.view || !node.view->IsFocusable() || &node.GetRoot() != ShownPage()) return;
  CInputManager::Instance().RegisterFocusable(
      node.view, node.data.shown_state == ControlState::Normal && IsInSight(node));
}

void CollectFocusViews(const PageNode& node, std::vector<CView*>& views) {
  if (node.view && node.view->IsFocusable()) views.push_back(node.view.get());
  for (const Ref<PageNode>& child : node.GetChildren()) CollectFocusViews(*child, views);
}

/// New widgets enter the focus chains behind all others. They are moved to their places in the
/// page, and the focus stays where it is.
void PutFocusInPageOrder(const PageNode& root) {
  std::vector<CView*> views;
  CollectFocusViews(root, views);
  CControl::FocusChainMove(views);
}

void RefreshNodeState(PageNode& node, CControl& widget) {
  node.data.shown_state = EvaluateNodeState(node.data);
  // Whether a root is visible is up to ShowPage.
  if (node.GetParent() || &node == ShownPage()) widget.SetState(node.data.shown_state);
  RegisterFocus(node);
}

void RefreshValueText(PageNode& node, CControl& widget) {
  if (node.style_code == WidgetStyleCode::None) return;
  node.data.shown_value = BuildNodeValue(node.data);
  widget.SetStyleCode(node.style_code);
  widget.SetValueText(node.data.shown_value, node.data.value_limit);
}

void RestyleNode(PageNode& node, CControl& widget) {
  if (node.format_code != WidgetFormatCode::None) {
    widget.SetFormatCode(node.format_code);
    widget.SetListData(BuildFormatRecord(node.data));
  }
  widget.SetFocusable(node.focusable);
}

void ApplyUpdates(PageNode& node) {
  if (node.dormant) return;
  const NodeUpdateLevel level = std::exchange(node.update_level, NodeUpdateLevel::None);
  const Ref<CControl> widget = node.GetWidget();
  if (widget) {
    if (level >= NodeUpdateLevel::Restyle) RestyleNode(node, *widget);
    if (level >= NodeUpdateLevel::Value) RefreshValueText(node, *widget);
    if (level >= NodeUpdateLevel::State) RefreshNodeState(node, *widget);
  }
  // The children are laid out once they all show their values, not again for each new height.
  const CView::LayoutBatch batch(widget ? widget->GetContentView() : node.view.get());
  // A copy, because asking for a value may call a driver that changes the page.
  for (const Ref<PageNode>& child : std::vector(node.GetChildren())) ApplyUpdates(*child);
}

/// A value widget of an engine control of one of those types, with a format record.
bool IsFormattedValueOf(const PageNode& node,
                        std::initializer_list<engine::EngineControlType> types) {
  return node.format_code != WidgetFormatCode::None &&
         node.data.kind == ItemKindCode::ControlValue && node.data.control &&
         std::find(types.begin(), types.end(), node.data.control->type) != types.end();
}

bool IsOneOfValue(const PageNode& node) {
  return IsFormattedValueOf(node, {engine::EngineControlType::OneOf});
}

bool RefreshRowsIn(PageNode& node) {
  if (node.dormant) return false;
  if (node.data.kind == ItemKindCode::ControlRow) {
    RefreshControlRow(node, true);
    return true;
  }
  bool found = false;
  // A copy, because asking for a value may call a driver that changes the page.
  for (const Ref<PageNode>& child : std::vector(node.GetChildren())) found |= RefreshRowsIn(*child);
  return found;
}

void ForgetWidgets(PageNode& node) {
  node.view = nullptr;
  node.update_level = NodeUpdateLevel::Restyle;
  for (const Ref<PageNode>& child : node.GetChildren()) ForgetWidgets(*child);
}

}  // namespace

void FlushNodeUpdates(PageNode& node) {
  // A page that has never been shown, or has been closed, has no place on the desktop.
  PageNode& root = node.GetRoot();
  if (!root.view && &root != ShownPage()) return;
  const Ref<PageNode> keep_alive(&root);
  const bool rebuilds = DetachStaleWidgets(node);
  CreateNodeWidgets(node);
  ApplyUpdates(node);
  if (rebuilds && &root == ShownPage()) PutFocusInPageOrder(root);
}

void RefreshControlTexts(PageNode& node) {
  if (node.dormant) return;
  if (node.data.state) node.RaiseUpdateLevel(NodeUpdateLevel::State);
  if (node.data.value) node.RaiseUpdateLevel(NodeUpdateLevel::Value);
  if (node.data.format) node.RaiseUpdateLevel(NodeUpdateLevel::Restyle);
  for (const Ref<PageNode>& child : node.GetChildren()) RefreshControlTexts(*child);
}

void RefreshAndFlush(PageNode& node) {
  RefreshControlTexts(node);
  FlushNodeUpdates(node);
}

void RefreshChangedValues(PageNode& node) {
  if (node.dormant) return;
  if (EvaluateNodeState(node.data) != node.data.shown_state)
    node.RaiseUpdateLevel(NodeUpdateLevel::State);
  if (BuildNodeValue(node.data) != node.data.shown_value)
    node.RaiseUpdateLevel(NodeUpdateLevel::Restyle);
  for (const Ref<PageNode>& child : std::vector(node.GetChildren())) RefreshChangedValues(*child);
}

void MarkOneOfRows(PageNode& node) {
  if (IsOneOfValue(node)) node.RaiseUpdateLevel(NodeUpdateLevel::Restyle);
  for (const Ref<PageNode>& child : node.GetChildren()) MarkOneOfRows(*child);
}

void MarkNumericRows(PageNode& node) {
  using Type = engine::EngineControlType;
  if (IsFormattedValueOf(node, {Type::Numeric, Type::String})) {
    node.RaiseUpdateLevel(NodeUpdateLevel::Restyle);
    if (PageNode* row = node.GetParent()) row->RaiseUpdateLevel(NodeUpdateLevel::Value);
  }
  for (const Ref<PageNode>& child : node.GetChildren()) MarkNumericRows(*child);
}

void RefreshControlRow(PageNode& row, bool full) {
  if (row.data.kind != ItemKindCode::ControlRow) return;
  if (const ControlState state = EvaluateNodeState(row.data); state != row.data.shown_state) {
    // Stored at once, because the parts take their state from the row.
    row.data.shown_state = state;
    row.RaiseUpdateLevel(NodeUpdateLevel::State);
  }
  for (const Ref<PageNode>& part : std::vector(row.GetChildren())) {
    PageNodeData& data = part->data;
    if (EvaluateNodeState(data) != data.shown_state) part->RaiseUpdateLevel(NodeUpdateLevel::State);
    const bool shows_value = data.kind == ItemKindCode::ControlValue ||
                             (full && data.kind == ItemKindCode::ControlPrompt);
    if (!shows_value || !data.value) continue;
    if (BuildNodeValue(data) != data.shown_value) {
      part->RaiseUpdateLevel(NodeUpdateLevel::Value);
    } else if (IsOneOfValue(*part)) {
      part->RaiseUpdateLevel(NodeUpdateLevel::Restyle);
    }
  }
}

bool RefreshPageControls(PageNode& node) {
  PageNode* page = FindVisiblePageNode(node);
  return RefreshRowsIn(page ? *page : node);
}

void DetachNodeWidgets(PageNode& node) {
  if (node.view) node.view->RemoveFromParent();
  ForgetWidgets(node);
}

void SetNodeDormant(PageNode& node, bool dormant) {
  node.dormant = dormant;
  if (!dormant) RefreshAndFlush(node);
  if (!node.view) return;
  node.view->SetVisible(!dormant);
  if (!dormant) node.view->Raise();
  RegisterNodeFocus(node);
}

void SetNodeDormantInSight(PageNode& node) {
  node.dormant = true;
  RegisterNodeFocus(node);
}

void RegisterNodeFocus(PageNode& node) {
  RegisterFocus(node);
  for (const Ref<PageNode>& child : node.GetChildren()) RegisterNodeFocus(*child);
}

bool FocusNode(const PageNode& node) {
  const auto takes_focus = [](const PageNode& candidate) {
    return candidate.view && candidate.focusable &&
           candidate.data.shown_state == ControlState::Normal && IsInSight(candidate);
  };
  const PageNode* target = takes_focus(node) ? &node : FindNode(node, takes_focus);
  if (!target) return false;
  const Ref<CView> view = target->view.Lock();
  CInputManager::Instance().SetFocus(view);
  CurrentFocusView = view;
  view->BubbleCommand(WidgetCommand::BringIntoSight);
  return true;
}

}  // namespace gui
