#pragma once

#include "gui/core/timer.h"
#include "gui/widgets/controls/buttons/button.h"
#include "gui/widgets/controls/buttons/pressable_control.h"

namespace gui {

/// The date, weekday and time of the firmware's clock, with a small button. All of it acts as one
/// button.
class CClockDisplay final : public CPressableControl {
 public:
  explicit CClockDisplay(CView* parent);

  void ApplyProperties(PropertyList properties) override;
  void SetState(ControlState state) override;
  CView* GetContentView() override { return date_->GetView(); }
  void UpdateVisualState() override;
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;

 private:
  void ShowButtonIcon(Property changed);
  void PlaceCaptions();
  void Tick();

  const Ref<CText> date_;
  const Ref<CText> time_;
  const Ref<CText> weekday_;
  const Ref<CButton> button_;
  Timer timer_;
};

}  // namespace gui
