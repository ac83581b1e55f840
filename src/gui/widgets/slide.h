#pragma once

#include <functional>

#include "gui/core/animation.h"
#include "gui/core/view.h"

namespace gui {

/// Moves a view from one place to another, with cubic easing.
class Slide final : private IAnimationClient {
 public:
  /// `on_end` is called whenever a slide has arrived.
  explicit Slide(uint32_t duration_ms, std::function<void()> on_end = nullptr);

  void Start(CView* view, Point from, Point to);
  /// Takes a running slide to its end at once.
  void Finish();
  /// Leaves the view where it is.
  void Stop() { animation_.Stop(); }
  bool IsRunning() const { return animation_.IsRunning(); }

 private:
  void OnAnimationStep(uint32_t id, double value) override;
  void OnAnimationEnd(uint32_t id) override;

  CAnimation animation_;
  std::function<void()> on_end_;
  WeakRef<CView> view_;
  Point from_;
  Point to_;
};

}  // namespace gui
