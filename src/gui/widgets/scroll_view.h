#pragma once

#include "gui/core/fling_animator.h"
#include "gui/core/widget.h"

namespace gui {

/// A window on a larger content view, which the pointer drags and flings. A vertical one also
/// shows a thumb.
class CScrollView final : public CWidget {
 public:
  CScrollView(CView* parent, DragAxes axes);

  /// `content` is a child of this widget's view.
  void SetContent(CView* content);
  /// Follows the sizes of the window and the content, and pulls in content that has shrunk.
  void UpdateLimits();
  void StopFling() { animator_.StopFling(); }
  /// In the view's coordinates; empty when there is no thumb.
  Rect GetThumb() const;

  void Paint(Canvas& canvas) override;
  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateLimits(); }
  void OnHeightChanged() override { UpdateLimits(); }
  void OnCommand(WidgetCommand command) override;

 private:
  FlingAnimator animator_;
  WeakRef<CView> content_;
};

}  // namespace gui
