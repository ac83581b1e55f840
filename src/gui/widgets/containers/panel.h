#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/flow_layout.h"

namespace gui {

enum class PanelMode {
  Row,        ///< Left, Right and Tab go to the enclosing container.
  Cycle,      ///< Left, Right and Tab cycle through the items.
  Group,      ///< Left and Right cycle; Tab leaves.
  ButtonRow,  ///< Like Group, and the items flow from the bottom right corner.
};

/// Groups controls in a flow layout and lights up while the focus or the pointer is on one of
/// them. It reports `RowFocusIn` and `RowFocusOut`.
class CPanel final : public CContainer {
 public:
  explicit CPanel(CView* parent);

  /// The colour behind the items; 0 when the panel is not lit.
  Color GetHighlight() const { return highlight_; }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return content_; }
  void Paint(Canvas& canvas) override;
  bool OnEvent(ActionCode) override { return false; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand command) override;

 private:
  void FollowExtent();
  void MoveOrPassOn(bool move, Direction direction, WidgetCommand command);
  void UpdateHighlight();
  void ClearHighlight();

  const Ref<CView> content_;
  const Ref<CFlowLayout> layout_;
  std::optional<int> applied_extent_;
  PanelMode mode_ = PanelMode::Row;
  Color highlight_ = kTransparent;
  bool pointer_inside_ = false;
  bool focus_inside_ = false;
};

}  // namespace gui
