#pragma once

#include "gui/widgets/controls/buttons/button_base.h"

namespace gui {

/// A push button. It reports `Activate`, `FocusIn` and `FocusOut` and, if its style asks for hover
/// events, `PointerEntered` and `PointerLeft`.
class CButton final : public CButtonBase {
 public:
  using CButtonBase::CButtonBase;

  void Activate() override;
  void OnClick(const PointerEvent& event) override;
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  void ApplyProperty(const PropertyNode& node) override;
  void Fire();
  void ReportPointerLeft();

  bool activate_on_focus_ = false;
  bool activate_unfocusable_ = false;
  bool hover_events_ = false;
};

}  // namespace gui
