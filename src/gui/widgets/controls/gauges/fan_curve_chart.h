#pragma once

#include "gui/widgets/control.h"
#include "gui/widgets/controls/gauges/fan_curve_line.h"
#include "gui/widgets/controls/gauges/fan_point_layout.h"

namespace gui {

/// Draws a fan's curve from a `FanCurveRecord` in chart coordinates. Its five children are the
/// points of the Manual curve; in that profile the inner three can be dragged, or picked in turn
/// with Enter and moved with the arrow keys. It reports `Activate` after each such change.
class CFanCurveChart final : public CControl {
 public:
  explicit CFanCurveChart(CView* parent);

  /// Chooses the curve that is drawn, and shows the inner points for Manual only.
  void SetMode(FanProfile profile);
  FanProfile GetProfile() const { return profile_; }
  /// The chart's copy of the record, as last saved.
  FanCurveRecord& GetRecord() { return record_; }
  /// The view without the curve offsets on either side.
  FanPlot GetPlot() const;
  /// Where the points are now.
  FanCurveBlock GetPoints() const;
  /// Writes the points and the pending choices into the record.
  void SavePoints();
  /// In the Manual profile, moves the points back to where they were saved.
  void RestorePoints();

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return plot_; }
  void Paint(Canvas& canvas) override;
  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand command) override { GetView()->BubbleCommand(command); }

  /// The page's choices, which `SavePoints` writes. Invalidate the view after changing the first.
  bool pending_fan_off = false;
  uint32_t pending_program_kind = 0;
  /// Set at the end of a drag; cleared by saving or restoring in the Manual profile.
  bool modified = false;
  /// The two plot values of the style, kept for the page.
  Point stored_values;

 private:
  void SetRecord(const FanCurveRecord& record);
  void OnPointMoved(CView& point);
  void FinishChange();
  void PickPoint(size_t index);
  void PickReleasedPoint();
  void MovePickedPoint(int degrees, int percent);
  void PaintGrid(Canvas& canvas, const Rect& plot) const;

  const Ref<CView> plot_;
  Ref<CFanPointLayout> point_layout_;
  FanCurveRecord record_ = {};
  FanProfile profile_ = FanProfile::Manual;
  Point curve_offset_;
  Color preset_colour_ = kPlainCurveColour;
  Color manual_colour_ = 0xFFFF0000;
  Color saved_colour_ = 0xFFCCCCCC;
  Color grid_colour_ = 0;
  /// The point that the arrow keys move; 0 for none.
  size_t picked_ = 0;
  bool pressed_beside_points_ = false;
};

}  // namespace gui
