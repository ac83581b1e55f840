#pragma once

#include "gui/widgets/responsive_control.h"

namespace gui {

/// A control that reports `Activate`, without a value, for a click or Enter.
class CPressableControl : public CResponsiveControl {
 public:
  using CResponsiveControl::CResponsiveControl;

  void Activate() override;
  void OnClick(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
};

}  // namespace gui
