#pragma once

#include <optional>
#include <vector>

#include "gui/core/input/focus_chain.h"
#include "gui/core/input_listeners.h"
#include "gui/core/ref.h"

namespace gui {

/// Turns the pointer's moves and buttons into events for views, and gives clicked views the focus.
class CPointerRouter final : public PointerListener {
 public:
  static CPointerRouter& Instance();

  /// Hit testing starts at the root.
  CView* GetRoot() const { return root_; }
  void PushRoot(CView* root);
  /// Goes back to the root before the last `PushRoot`.
  void PopRoot();

  void Move(Point position) override;
  void LeftDown(Point position) override;
  void LeftUp(Point position) override;
  void RightDown(Point position) override;
  void RightUp(Point position) override;
  void ThirdButton(Point position) override;
  /// The view under the pointer counts as pressed until the next left release.
  void FurtherButtonDown(FurtherButton button, Point position) override;
  void ClearHover() override { hover_view_ = nullptr; }
  /// Moves the hover to the view that a scroll or a new page has brought under the pointer.
  void Rest(Point position) override;
  void Cancel() override;

 private:
  CPointerRouter();

  Ref<CView> HitTest(Point position) const;
  void Release(Point position, bool is_click);

  WeakRef<CView> root_;
  std::vector<WeakRef<CView>> earlier_roots_;
  WeakRef<CView> pressed_view_;
  bool pressed_by_right_button_ = false;
  WeakRef<CView> hover_view_;
  /// Until the pointer first moves, nothing counts as under it.
  bool pointer_seen_ = false;
  /// None when a release can no longer be a click.
  std::optional<Point> press_position_;
  CFocusChain focus_chain_;
};

}  // namespace gui
