#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/scroll_view.h"

namespace gui {

/// A container whose items lie on a content view that scrolls inside the host view.
class CScrollingContainer : public CContainer {
 public:
  CView* GetContentView() override { return content_; }
  CScrollView& GetScrollView() const { return *scroll_view_; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CScrollingContainer(CView* parent, DragAxes axes);

  /// Ends a scroll or a fling, so that a key acts on what the user will see.
  void Settle();
  /// What to scroll to for `view`: its whole item if that fits. Null outside the content.
  const CView* ScrollSubject(CView* view, Axis axis) const;
  /// The edge of the host view that `view` reaches beyond, if any.
  std::optional<ScrollAlignment> CrossedEdge(const CView& view, Axis axis) const;
  /// Scrolls until the subject lies inside the host view.
  void Reveal(CView* view, Axis axis, int margin);
  /// Reveals `view` and gives it the focus. False for null.
  bool RevealAndFocus(CView* view, Axis axis, int margin);
  /// Focuses the first or last enabled view of the focus chain, and scrolls to that end.
  bool FocusChainEnd(Direction end, Axis axis, int margin);

  const Ref<CScrollView> scroll_view_;
  const Ref<CView> content_;
};

}  // namespace gui
