#include "gui/widgets/controls/gauges/fan_curve_chart.h"

#include <algorithm>

#include "gui/core/desktop.h"
#include "gui/core/input_manager.h"
#include "uefi/format.h"

namespace gui {
namespace {

constexpr int kTooltipDrop = 32;
/// The room that the tooltip needs to the right of the pointer and below it.
constexpr Point kTooltipRoom = {115, 57};

void ShowTooltip(const CView& point) {
  const CDesktop& desktop = CDesktop::Instance();
  CTooltip* tooltip = desktop.GetTooltip();
  const Point pointer = CInputManager::Instance().GetPointerPosition();
  if (!tooltip || pointer.x + kTooltipRoom.x >= desktop.GetWidth() ||
      pointer.y + kTooltipRoom.y >= desktop.GetHeight()) {
    return;
  }
  tooltip->SetText(uefi::Format(u"Temperature: %d°C\nFan Power Duty: %d%%",
                                TemperatureAt(point.GetX()), DutyAt(point.GetY())));
  CView& view = *tooltip->GetView();
  view.SetPosition(std::min(pointer.x, desktop.GetWidth() - view.GetWidth()),
                   pointer.y + kTooltipDrop);
  view.SetVisible(true);
  view.Raise();
}

void HideTooltip() {
  if (CTooltip* tooltip = CDesktop::Instance().GetTooltip()) tooltip->GetView()->SetVisible(false);
}

}  // namespace

CFanCurveChart::CFanCurveChart(CView* parent)
    : CControl(parent), plot_(Make<CView>(GetHostView())) {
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
    if (id == Property::CurveRecord && value.Record<FanCurveRecord>()) {
      SetRecord(*value.Record<FanCurveRecord>());
    }
  }
  GetView()->Invalidate();
}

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
  if (profile_ != FanProfile::Manual) return DrawFanCurve(canvas, plot, *block, preset_colour_);
  const auto floor_y = pending_fan_off ? std::optional(plot.Height()) : std::nullopt;
  DrawFanCurve(canvas, plot, StartAtSecondPoint(*block, floor_y), saved_colour_);
  DrawFanCurve(canvas, plot, StartAtSecondPoint(GetPoints(), floor_y), manual_colour_);
}

void CFanCurveChart::OnPointMoved(CView& point) {
  GetView()->Invalidate();
  CControl* control = ControlOf(&point);
  if (control && control->GetMoveTracker().IsDragging()) ShowTooltip(point);
}

/// A point keeps its presses to itself, but passes its releases on.
void CFanCurveChart::OnLeftDown(const PointerEvent& event) {
  pressed_beside_points_ = true;
  CControl::OnLeftDown(event);
}

void CFanCurveChart::OnLeftUp(const PointerEvent& event) {
  if (std::exchange(pressed_beside_points_, false)) return CControl::OnLeftUp(event);
  // The owner must see the points as the rules leave them.
  CDeferredUpdateList::Instance().Flush();
  HideTooltip();
  GetView()->Invalidate();
  modified = true;
  if (GetActionData()) Report({ControlEventCode::Activate});
}

}  // namespace gui
