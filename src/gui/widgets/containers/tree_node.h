#pragma once

#include "gui/core/text.h"
#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/tree_layout.h"

namespace gui {

class CVerticalListContainer;

/// One row of a collapsible tree inside a vertical list: an arrow, a caption and an action icon,
/// with the child rows below. Enter and a click on the icon report `Activate`; it also reports
/// `FocusIn`.
class CTreeNodeContainer final : public CContainer {
 public:
  static constexpr char kClassName[] = "CTreeNodeContainer";
  static constexpr int kRowHeight = 23;

  explicit CTreeNodeContainer(CView* parent);

  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  /// The rows above and below this one, as the tree is shown; null at its ends.
  CTreeNodeContainer* PreviousNode() const;
  CTreeNodeContainer* NextNode() const;
  /// A third arrow that a style may name; it is kept and not drawn.
  uint16_t GetSpareArrow() const { return spare_arrow_; }

  void ApplyProperties(PropertyList properties) override;
  /// Collapses the node. Any state but the normal one takes it out of the tree.
  void SetState(ControlState state) override;
  CView* GetContentView() override { return content_; }
  void Activate() override { Report({ControlEventCode::Activate}); }

  void Paint(Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnThirdButton(const PointerEvent&) override {}
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand command) override;

 private:
  void ShowValue() override;
  void ApplyOwnProperty(const PropertyNode& node);
  void FollowExtent();
  void SetExpanded(bool expanded);
  void OnExpandAll(bool expand);
  Image GetPicture(uint16_t id) const;

  CTreeNodeContainer* GetParentNode() const;
  CVerticalListContainer* GetList() const;
  /// The first or last child row that is shown.
  CTreeNodeContainer* GetShownChild(Direction from) const;
  void ScrollRowIntoView();
  void Page(Direction direction);

  const Ref<CView> content_;
  const Ref<CTreeLayout> layout_;
  const Ref<CText> caption_;
  std::optional<int> applied_extent_;
  bool expandable_ = false;
  bool expanded_ = false;
  bool pointer_on_icon_ = false;
  uint16_t collapsed_arrow_ = 0;
  uint16_t expanded_arrow_ = 0;
  uint16_t action_icon_ = 0;
  uint16_t action_icon_pointed_ = 0;
  uint16_t spare_arrow_ = 0;
};

}  // namespace gui
