// Every screen of setup is a tree of page nodes before any widget exists. A node says which widget
// to create, how it looks, where its value comes from and what happens when it is used.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/core/ref.h"
#include "gui/widgets/control.h"

namespace engine {
struct ControlInfo;
}

namespace gui {

/// What a node stands for.
enum class ItemKindCode : uint8_t {
  Own,  ///< An item of one of our own pages.
  ControlRow,
  ControlPrompt,
  ControlValue,
  LiveValue,  ///< What the hardware reports, beside a control's value.
};

/// What the next `FlushNodeUpdates` must bring up to date. Each level includes those before it.
enum class NodeUpdateLevel : uint8_t { None, State, Value, Restyle, Rebuild };

/// Where a node's content comes from and where its events go. Every function may be empty.
struct PageNodeData : ActionData {
  ItemKindCode kind = ItemKindCode::Own;
  /// The control of the engine that the node shows, if any.
  std::shared_ptr<engine::ControlInfo> control;

  // Asked at every refresh, so that the answers follow the language and the settings.
  std::function<WidgetValue()> value;
  std::function<ListData()> format;
  std::function<ControlState()> state;

  /// A click, Enter or a choice, with the control's new value if it has one.
  std::function<void(const WidgetValue&)> on_activate;
  /// Esc in a list, or on a page whose focused control had no use for it.
  std::function<void()> on_cancel;
  /// Comes only while the page is shown: once a second for its root, and for any page container at
  /// its `Property::TickInterval`.
  std::function<void()> on_tick;
  /// The root of a full page has come onto the screen, or has left it.
  std::function<void(bool shown)> on_shown;
  std::function<void(bool inside)> on_focus;
  std::function<void(bool inside)> on_hover;
  /// Every other event. On a root it takes the place of the function keys, F12 excepted.
  std::function<void(ControlEvent&)> on_event;

  /// The value at which a slider is full.
  uint32_t value_limit = 0;
  /// What an item of a drag list stands for.
  uint16_t drag_id = 0;
  /// Of a root: the on-screen keypad, if there is one, comes up with the page.
  bool offers_keypad = false;

  /// What the widget was given last.
  WidgetValue shown_value;
  ControlState shown_state = ControlState::Normal;
  /// Ticks until the value is read again, and from then to the next time. 0 for never.
  uint8_t refresh_countdown = 0;
  uint8_t refresh_interval = 0;
};

/// A node owns its children, and takes its widget off the screen when it goes. The setters only
/// note what has changed: the screen follows at the next `FlushNodeUpdates` or `ShowPage`.
class PageNode final : public RefCounted {
 public:
  explicit PageNode(WidgetTypeCode type, PropertyList style = {});

  // The tree.

  PageNode* GetParent() const { return parent_; }
  PageNode& GetRoot();
  const std::vector<Ref<PageNode>>& GetChildren() const { return children_; }
  PageNode& AppendChildNode(Ref<PageNode> child);
  /// Appends a new node.
  PageNode& Add(WidgetTypeCode type, PropertyList style = {});
  void RemoveChildNode(const PageNode& child);
  void RemoveChildren();
  /// Puts the children in the order of their ranks. Their widgets stay where they are.
  void SortChildren(const std::function<ptrdiff_t(const PageNode&)>& rank);

  // The look, in the lengths of a 1024 x 768 screen. Later properties win over earlier ones.

  PageNode& AddStyle(PropertyList style);
  PageNode& AddStyle(std::initializer_list<PropertyNode> style);
  PageNode& Place(int x, int y, int width, int height);
  PropertyList GetProperties() const { return properties_; }

  // The content.

  /// One of the driver's own strings.
  PageNode& SetCaption(uint16_t string_id);
  PageNode& SetText(std::u16string text);
  PageNode& ShowText(std::function<std::u16string()> text);
  PageNode& ShowValue(WidgetStyleCode style, std::function<WidgetValue()> value);
  PageNode& SetFormat(WidgetFormatCode code, std::function<ListData()> record);
  /// For a list box or drop-down. The options are asked for before the chosen index.
  PageNode& ShowOptions(std::function<std::vector<std::u16string>()> options,
                        std::function<size_t()> chosen = nullptr);
  /// For an edit box that takes a number between two bounds.
  PageNode& ShowSpinner(std::function<uint16_t()> value, uint16_t minimum, uint16_t maximum);
  PageNode& SetState(std::function<ControlState()> state);
  /// `data.on_activate` for a handler that needs no value.
  PageNode& OnActivate(std::function<void()> handler);

  void RaiseUpdateLevel(NodeUpdateLevel level);

  // The widget. Null until the page has been shown.

  CControl* GetWidget() const { return ControlOf(view); }
  /// The widget as the class that `widget_type` stands for.
  template <typename Widget>
  Widget* GetWidgetAs() const {
    return static_cast<Widget*>(GetWidget());
  }

  const WidgetTypeCode widget_type;
  PageNodeData data;
  WidgetStyleCode style_code = WidgetStyleCode::None;
  WidgetFormatCode format_code = WidgetFormatCode::None;
  /// Starts out true for the widget types that a person operates.
  bool focusable;
  /// The id of the item table's row that the node was made from.
  std::optional<uint32_t> layout_id;
  NodeUpdateLevel update_level = NodeUpdateLevel::Restyle;
  /// The subtree is out of sight and is passed over by every refresh. See `SetNodeDormant`.
  bool dormant = false;
  WeakRef<CView> view;

 private:
  ~PageNode() override;

  PageNode* parent_ = nullptr;
  std::vector<Ref<PageNode>> children_;
  std::vector<PropertyNode> properties_;
};

/// Takes a node out of its tree for good: the node's subtree is let go from the bottom up and its
/// widgets leave the screen at once; the node itself, with its records, goes when nothing else
/// holds it, such as a handler that is running.
void FreeNodeSubtree(PageNode& node);

/// The first descendant of `root`, in reading order, for which `matches` holds; or null.
PageNode* FindNode(const PageNode& root, const std::function<bool(const PageNode&)>& matches);

/// The node of `root`'s subtree, `root` included, that shows that control of the engine; or null.
PageNode* FindNodeByRecord(const engine::ControlInfo& control, PageNode& root);

/// The node itself when it is a page container; else the first page container inside it that is
/// visible or has no widget yet. Null when there is none.
PageNode* FindVisiblePageNode(PageNode& node);

}  // namespace gui
