#pragma once

#include "gui/core/animation.h"
#include "gui/core/widget.h"

namespace test {

/// A screen that exercises the graphical core without any widget or form: overlapping translucent
/// views, wrapped and coloured text in every script, pictures and an animation.
class TestScene : public gui::CWidget, private gui::IAnimationClient {
 public:
  explicit TestScene(gui::CView* parent);

 private:
  void OnAnimationStep(uint32_t id, double value) override;

  gui::Ref<gui::CView> spinner_;
  gui::CAnimation animation_;
};

}  // namespace test
