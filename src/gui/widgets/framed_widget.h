#pragma once

#include <functional>

#include "gui/core/fling_animator.h"
#include "gui/core/widget.h"

namespace gui {

/// A widget with a painted frame, a host view for its content, and optional drag behaviours.
class CFramedWidget : public CWidget {
 public:
  explicit CFramedWidget(CView* parent);

  /// Holds the content of most controls, and clips it.
  CView* GetHostView() const { return host_; }
  DragTracker& GetMoveTracker() { return move_tracker_; }

  /// Paints the shadow, fill and border, each if the view has switched it on.
  void Paint(Canvas& canvas) override;
  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  /// These give the host view the view's size less the insets.
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  // What a press starts. The first one that is set counts.
  bool move_by_drag = false;
  bool resize_by_drag = false;
  bool fling_scroll = false;

 protected:
  /// Resize the host view, and with it the `parts` that cover it.
  void FitHostWidth(std::initializer_list<CView*> parts);
  void FitHostHeight(std::initializer_list<CView*> parts);
  /// Calls `update` from the event loop after `view` reports `change`, while this widget lives.
  void Watch(CView* view, ViewChange change, std::function<void()> update);

  const Ref<CView> host_;
  int host_inset_x_ = 30;
  int host_inset_y_ = 30;
  Color fill_colour_ = 0x80FFFFFF;
  Color border_colour_ = 0xFF404040;
  Color shadow_colour_ = kBlack;
  int corner_radius_ = 5;
  int frame_margin_ = 10;

 private:
  DragTracker move_tracker_;
  ResizeDragTracker resize_tracker_;
  FlingAnimator fling_animator_;
};

}  // namespace gui
