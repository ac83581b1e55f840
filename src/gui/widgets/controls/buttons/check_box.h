#pragma once

#include "gui/widgets/controls/buttons/pressable_control.h"

namespace gui {

/// A tick box. It only reports `Activate`; its owner decides whether it is checked.
///
/// Its four pictures are those of the looks: normal is the empty box, focused the empty box lit,
/// hover the ticked box and hover-focused the ticked box lit.
class CCheckBox final : public CPressableControl {
 public:
  explicit CCheckBox(CView* parent);

  void SetChecked(bool checked);

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return box_view_; }
  void UpdateVisualState() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  const Ref<CView> box_view_;
  /// Lays the focus over a ticked box.
  const Ref<CView> tick_view_;
  bool checked_ = false;
};

}  // namespace gui
