#pragma once

#include "gui/core/text.h"
#include "gui/widgets/control.h"

namespace gui {

/// A round dial for a 16-bit value from 0 to 900. Its angles count clockwise from three o'clock,
/// and its needles' pictures point upwards from (100, 100).
class CScale final : public CControl {
 public:
  explicit CScale(CView* parent);

  int GetNeedleAngle() const { return layer_a_->GetRotation(); }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return GetView(); }
  void Paint(Canvas& canvas) override;
  void OnWidthChanged() override { FitHostWidth({layer_a_, layer_b_}); }
  void OnHeightChanged() override;

 private:
  void ShowValue() override;
  /// Paints the tick that lies `angle` past the start, at the top of the dial.
  void PaintTick(Canvas& canvas, int angle) const;

  const Ref<CView> layer_a_;
  const Ref<CView> layer_b_;
  const Ref<CText> label_;
  int start_angle_ = 0;
  int end_angle_ = 0;
  Color major_tick_colour_ = 0xFFD06515;
};

}  // namespace gui
