/*
 * Draws a fan's curve over a grid and lets the inner points of the Manual curve be moved by
 * pointer or by keys. The points are child views, and both their positions and the record's values
 * are pixels from the plot's top left; GetPlot gives the scale that turns them into degrees and
 * percent for the tooltip, the grid and the key steps. A move makes the point layout run its rules
 * and call OnPointMoved, which repaints. FinishChange ends a drag or a key step by settling the
 * points, setting `modified` and reporting; SavePoints copies them into the record.
 */
#include "gui/widgets/controls/gauges/fan_curve_chart.h"

#include <algorithm>

#include "gui/core/desktop.h"
#include "gui/core/input_manager.h"
#include "uefi/format.h"

namespace gui {
namespace {

constexpr uint8_t kShadeAlpha = 0x1C;
/// Both axes, degrees and percent, end here.
constexpr int kFullScale = 100;
constexpr int kGridInterval = 10;
constexpr int kTooltipDrop = 32;
/// The room that the tooltip needs to the right of the pointer and below it.
constexpr Point kTooltipRoom = {115, 57};

// Leaves the tooltip as it is when there is too little room: on a desktop 1024 wide, a pointer at
// x = 909 gives 909 + 115 = 1024 and returns.
void ShowTooltip(const CView& point, FanPlot plot, Point pointer) {
  const CDesktop& desktop = CDesktop::Instance();
  CTooltip* tooltip = desktop.GetTooltip();
  if (!tooltip || pointer.x + kTooltipRoom.x >= desktop.GetWidth() ||
      pointer.y + kTooltipRoom.y >= desktop.GetHeight()) {
    return;
  }
  tooltip->SetText(uefi::Format(u"Temperature: %d°C\nFan Power Duty: %d%%",
                                plot.TemperatureAt(point.GetX()), plot.DutyAt(point.GetY())));
  CView& view = *tooltip->GetView();
  view.SetPosition(std::min(pointer.x, desktop.GetWidth() - view.GetWidth()),
                   pointer.y + kTooltipDrop);
  view.SetVisible(true);
  view.Raise();
}

void HideTooltip() {
  if (CTooltip* tooltip = CDesktop::Instance().GetTooltip()) tooltip->GetView()->SetVisible(false);
}

/// After a drag the tooltip is put away empty, so that nothing of it is left on the screen.
void ResetTooltip() {
  CTooltip* tooltip = CDesktop::Instance().GetTooltip();
  if (!tooltip) return;
  CView& view = *tooltip->GetView();
  view.SetPosition(0, 0);
  view.SetSize(0, 0);
  view.SetVisible(false);
  view.Lower();
  view.Invalidate();
}

}  // namespace

CFanCurveChart::CFanCurveChart(CView* parent)
    : CControl(parent), plot_(Make<CView>(GetHostView())) {
  // The layout keeps this callback and the chart keeps the layout, so a strong reference here
  // would be a cycle that is never freed.
  point_layout_ = Make<CFanPointLayout>([self = WeakRef<CFanCurveChart>(this)](CView& point) {
    if (self) self->OnPointMoved(point);
  });
  plot_->SetLayout(point_layout_);
}

void CFanCurveChart::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const auto& [id, value] : properties) {
    if (id == Property::CurveOffsetX) curve_offset_.x = value.Int();
    if (id == Property::CurveOffsetY) curve_offset_.y = value.Int();
    if (id == Property::CurveColour) preset_colour_ = manual_colour_ = value.Colour();
    if (id == Property::DisabledTextColour) saved_colour_ = value.Colour();
    if (id == Property::HighlightColour) grid_colour_ = value.Colour();
    if (id == Property::CurveRecord && value.Record<FanCurveRecord>()) {
      SetRecord(*value.Record<FanCurveRecord>());
    }
    if (id == Property::PlotWidth) stored_values.x = value.Int();
    if (id == Property::PlotHeight) stored_values.y = value.Int();
  }
  point_layout_->spacing = ScaledSpacing();
  point_layout_->scale = GetPlot();
  UpdateVisualState();
}

// A width of 515 with an offset of 10 gives 495. The floor of 1 keeps FanPlot's divisions by width
// and height from dividing by zero.
FanPlot CFanCurveChart::GetPlot() const {
  return {std::max(1, GetView()->GetWidth() - 2 * curve_offset_.x),
          std::max(1, host_->GetHeight() - 2 * curve_offset_.y)};
}

void CFanCurveChart::OnWidthChanged() {
  FitHostWidth({plot_});
  point_layout_->scale = GetPlot();
}

void CFanCurveChart::OnHeightChanged() {
  FitHostHeight({plot_});
  point_layout_->scale = GetPlot();
}

// Resets the pending choices to the record's, but neither moves the points nor touches `modified`.
void CFanCurveChart::SetRecord(const FanCurveRecord& record) {
  record_ = record;
  pending_fan_off = record.fan_off_allowed != 0;
  pending_program_kind = record.program_kind;
}

void CFanCurveChart::SetMode(FanProfile profile) {
  profile_ = profile;
  point_layout_->editable = profile == FanProfile::Manual;
  const auto points = point_layout_->GetPoints();
  for (size_t i = 0; i < points.size(); ++i) {
    // The end points stay hidden in every profile, which makes them limits for the layout's duty
    // rule. With five points, 1 to 3 show.
    points[i]->SetVisible(point_layout_->editable && i > 0 && i + 1 < points.size());
  }
  GetView()->Invalidate();
}

FanCurveBlock CFanCurveChart::GetPoints() const {
  FanCurveBlock block = record_.manual;
  const auto points = point_layout_->GetPoints();
  for (size_t i = 0; i < std::min(points.size(), platform::kFanCurvePoints); ++i) {
    block.temperature[i] = static_cast<uint32_t>(points[i]->GetX());
    block.duty[i] = static_cast<uint32_t>(points[i]->GetY());
  }
  return block;
}

void CFanCurveChart::SavePoints() {
  record_.manual = GetPoints();
  record_.fan_off_allowed = pending_fan_off;
  record_.program_kind = pending_program_kind;
  if (profile_ == FanProfile::Manual) modified = false;
  GetView()->Invalidate();
}

// Ends in SavePoints, which clears `modified` and also writes the pending choices into the record.
void CFanCurveChart::RestorePoints() {
  if (profile_ != FanProfile::Manual) return;
  const auto points = point_layout_->GetPoints();
  for (size_t i = 0; i < std::min(points.size(), platform::kFanCurvePoints); ++i) {
    points[i]->SetPosition(static_cast<int>(record_.manual.temperature[i]),
                           static_cast<int>(record_.manual.duty[i]));
  }
  SavePoints();
}

void CFanCurveChart::Paint(Canvas& canvas) {
  CFramedWidget::Paint(canvas);
  const FanCurveBlock* block = record_.Block(profile_);
  if (!block || point_layout_->GetPoints().empty()) return;

  const Rect plot = {curve_offset_.x, curve_offset_.y, GetView()->GetWidth() - curve_offset_.x,
                     host_->GetHeight() - curve_offset_.y};
  if (grid_colour_ != 0) PaintGrid(canvas, plot);
  if (profile_ != FanProfile::Manual)
    return DrawFanCurve(canvas, plot, *block, preset_colour_, kShadeAlpha);
  // The plot's height, as an offset from its top, is the line of 0 percent; the curve then climbs
  // from there at the second point.
  const auto floor_y = pending_fan_off ? std::optional(plot.Height()) : std::nullopt;
  // The saved curve goes first, so that the current one covers it wherever the two agree.
  DrawFanCurve(canvas, plot, StartAtSecondPoint(*block, floor_y), saved_colour_);
  DrawFanCurve(canvas, plot, StartAtSecondPoint(GetPoints(), floor_y), manual_colour_, kShadeAlpha);
}

void CFanCurveChart::PaintGrid(Canvas& canvas, const Rect& plot) const {
  const FanPlot scale = GetPlot();
  for (int value = 0; value <= kFullScale; value += kGridInterval) {
    const int x = plot.left + scale.XOfTemperature(value);
    const int y = plot.top + scale.YOfDuty(value);
    canvas.FillRect({x, plot.top, x + 1, plot.bottom}, {.color = grid_colour_});
    // Value 100 puts the last vertical line on plot.right itself, so the horizontal lines run one
    // pixel further to fill the corner.
    canvas.FillRect({plot.left, y, plot.right + 1, y + 1}, {.color = grid_colour_});
  }
}

void CFanCurveChart::OnPointMoved(CView& point) {
  GetView()->Invalidate();
  CControl* control = ControlOf(&point);
  if (control && control->GetMoveTracker().IsDragging())
    ShowTooltip(point, GetPlot(), CInputManager::Instance().GetPointerPosition());
}

bool CFanCurveChart::OnEvent(ActionCode action) {
  if (profile_ != FanProfile::Manual || !IsFocused()) return false;
  if (picked_ == 0 && action != ActionCode::Enter) return CControl::OnEvent(action);
  switch (action) {
    case ActionCode::Enter:
      // With five points Enter goes 0, 1, 2, 3 and back to 0, as 3 + 2 is not below 5. With fewer
      // than three points it picks none.
      PickPoint(picked_ + 2 < point_layout_->GetPoints().size() ? picked_ + 1 : 0);
      break;
    case ActionCode::Escape: PickPoint(0); break;
    case ActionCode::Left: MovePickedPoint(-1, 0); break;
    case ActionCode::Right: MovePickedPoint(1, 0); break;
    case ActionCode::Down: MovePickedPoint(0, -1); break;
    case ActionCode::Up: MovePickedPoint(0, 1); break;
    default: return CControl::OnEvent(action);
  }
  return true;
}

void CFanCurveChart::OnFocusIn() {
  CControl::OnFocusIn();
  UpdateVisualState();
}

void CFanCurveChart::OnFocusOut() {
  if (picked_ != 0) PickPoint(0);
  CControl::OnFocusOut();
  UpdateVisualState();
}

/// The picked point looks as if the pointer were on it.
void CFanCurveChart::PickPoint(size_t index) {
  const auto points = point_layout_->GetPoints();
  if (picked_ != 0) ControlOf(points[picked_])->OnLeave({});
  picked_ = index;
  if (picked_ == 0) return HideTooltip();
  CView& point = *points[picked_];
  ControlOf(&point)->OnEnter({});
  ShowTooltip(point, GetPlot(), {point.GetAbsX(), point.GetAbsY()});
}

void CFanCurveChart::MovePickedPoint(int degrees, int percent) {
  const FanPlot plot = GetPlot();
  CView& point = *point_layout_->GetPoints()[picked_];
  // The layout applies its rules to the last child, so the point must be raised before it moves.
  point.Raise();
  // Steps in whole degrees and percent, not pixels: in a plot 495 wide, x = 99 is 20 degrees, and
  // one more gives x = 104. The layout bounds the duty.
  point.SetPosition(plot.XOfTemperature(std::max(0, plot.TemperatureAt(point.GetX()) + degrees)),
                    plot.YOfDuty(plot.DutyAt(point.GetY()) + percent));
  FinishChange();
  // FinishChange settles the point and hides the tooltip, so picking it again shows the final
  // values at the final place.
  PickPoint(picked_);
}

/// A point keeps its presses to itself, but passes its releases on.
void CFanCurveChart::OnLeftDown(const PointerEvent& event) {
  pressed_beside_points_ = true;
  CControl::OnLeftDown(event);
}

/// Any release on the chart ends a drag, wherever it was pressed.
void CFanCurveChart::OnLeftUp(const PointerEvent& event) {
  // Still false if a point took the press. The base class then gets no release, as it saw no
  // press.
  const bool beside_points = std::exchange(pressed_beside_points_, false);
  if (beside_points) CControl::OnLeftUp(event);
  FinishChange();
  if (!beside_points) PickReleasedPoint();
  // Until a key moves the point, its values show only while it is dragged.
  ResetTooltip();
}

/// The arrow keys go on with the point that was clicked or dragged, which the press raised.
void CFanCurveChart::PickReleasedPoint() {
  const auto points = point_layout_->GetPoints();
  const auto released = std::ranges::find(points, plot_->GetLastChild());
  if (released == points.end() || !GetView()->IsFocusable()) return;
  CInputManager::Instance().SetFocus(GetView());
  // Picks the point only if the focus was really gained, since OnEvent ignores keys without it.
  if (IsFocused()) PickPoint(released - points.begin());
}

void CFanCurveChart::FinishChange() {
  // The owner must see the points as the rules leave them.
  CDeferredUpdateList::Instance().Flush();
  HideTooltip();
  GetView()->Invalidate();
  // Set before the report, so that an owner who saves in its handler leaves it cleared.
  modified = true;
  if (GetActionData()) Report({ControlEventCode::Activate});
}

}  // namespace gui
