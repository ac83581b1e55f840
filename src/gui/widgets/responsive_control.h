#pragma once

#include "gui/widgets/control.h"

namespace gui {

/// A control whose look follows the pointer, the focus and its state. While it is disabled or
/// hidden it ignores the pointer.
class CResponsiveControl : public CControl {
 public:
  using CControl::CControl;

  void SetState(ControlState state) override;
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 protected:
  /// Gives `caption` the look's text colour and the own view its background, each unless it is 0.
  /// Only the normal look clears the background with 0.
  void UseCaptionColours(CView& caption, VisualState look);
  /// Resize the host view, and with it a caption that does not follow its text.
  void FitCaptionWidth(CView& caption);
  void FitCaptionHeight(CView& caption);
};

}  // namespace gui
